// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/FontDialog.h"

#include <cstdlib>

#include "console/KeyCodes.h"
#include "editor/EditSteps.h"
#include "files/FilesFixture.h"
#include "support/TheDrawFontFile.h"

namespace tintbox::testing {
namespace {

using test::TdfFileBytes;
using test::TdfFont;

const Key AltG = Ext(scan::AltLetter('G'));
const Key AltU = Ext(scan::AltLetter('U'));

// Block letters two columns wide and two rows tall, a transparent cell in
// the second row.
TdfFont Blocky() {
  return TdfFont{"BLOCKY", 1, 2, {{'A', 2, 2, "\xDB\xDB\r\xDC"}, {'B', 2, 2, "\xB1\xB1\r\xB1\xB1"}}, {}};
}
TdfFont Rainbow() {
  return TdfFont{"RAINBOW", 2, 1, {{'A', 3, 1, std::string("\xDB\x4E" "\xDC\x1F" "\xDF\x02", 6)}}, {}};
}
TdfFont Lines() { return TdfFont{"LINES", 0, 1, {{'O', 3, 2, "EAF\rKBL"}}, {}}; }
// A glyph as wide as the page.
TdfFont Wide() { return TdfFont{"WIDE", 1, 1, {{'W', 80, 1, std::string(80, 'w')}, {'T', 1, 10, "t"}}, {}}; }

class FontDialogTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    fonts = dir / "fonts";
    std::filesystem::create_directories(fonts / "more");
    setenv(FontFoldersVariable, fonts.c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir / "system").c_str(), 1);
    SetCommandLineFontFolders({});
    FontChoice = FontChoiceRecord{};
    WriteHostFile(fonts / "blocky.tdf", TdfFileBytes({Blocky()}));
    WriteHostFile(fonts / "more" / "TWO.TDF", TdfFileBytes({Rainbow(), Lines()}));
    WriteHostFile(fonts / "wide.tdf", TdfFileBytes({Wide()}));
    WriteHostFile(fonts / "cut.tdf", TdfFileBytes({Blocky()}).substr(0, 100));
    WriteHostFile(fonts / "readme.txt", "not a font, not listed");
  }
  void TearDown() override {
    unsetenv(FontFoldersVariable);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    FontChoice = FontChoiceRecord{};
    FilesTest::TearDown();
  }
  // Opens the dialog, finds the font by a search and starts typing with it.
  Keys Choose(std::string_view search) { return Keys{AltG, Text(search), Enter}; }
  void PlaceCursor(int column, int row) {
    EditorState.cursorColumn = static_cast<uint8_t>(column);
    EditorState.cursorRow = static_cast<uint8_t>(row);
  }
  static void ExpectCell(int column, int row, uint8_t character, uint8_t fore, uint8_t back) {
    SCOPED_TRACE(::testing::Message() << "cell (" << column << "," << row << ")");
    EXPECT_EQ(Page(column, row).character, character);
    EXPECT_EQ(Page(column, row).fore, fore);
    EXPECT_EQ(Page(column, row).back, back);
  }
  static std::vector<uint8_t> PageBytes() {
    std::vector<uint8_t> bytes;
    for (int c = 1; c <= ViewedColumns(); ++c)  // a narrow page has no cells past its edge
      for (int r = 1; r <= 24; ++r) bytes.insert(bytes.end(), {Page(c, r).fore, Page(c, r).back, Page(c, r).character});
    return bytes;
  }
  size_t TonesOf(unsigned hz) const {
    size_t n = 0;
    for (const Tone& t : device.tones) n += t.hz == hz ? 1 : 0;
    return n;
  }
  std::filesystem::path fonts;
};

TEST_F(FontDialogTest, TheFoldersComeInTheirOrderEachOnce) {
  SetCommandLineFontFolders({"/cmd"});
  setenv(FontFoldersVariable, "/env/one::/env/two/", 1);
  setenv("XDG_DATA_HOME", "/home/me/data", 1);
  setenv("XDG_DATA_DIRS", "/sys/a:relative:/sys/b/:/cmd", 1);
  EXPECT_EQ(FontFolders(), (std::vector<std::string>{"/cmd", "/env/one", "/env/two", "/home/me/data/tintbox/fonts",
                                                     "/sys/a/tintbox/fonts", "/sys/b/tintbox/fonts",
                                                     "/cmd/tintbox/fonts"}));
  // Unset (or relative), the data directories are the XDG defaults.
  unsetenv(FontFoldersVariable);
  setenv("XDG_DATA_HOME", "relative", 1);
  unsetenv("XDG_DATA_DIRS");
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/you", 1);
  SetCommandLineFontFolders({});
  EXPECT_EQ(FontFolders(), (std::vector<std::string>{"/home/you/.local/share/tintbox/fonts",
                                                     "/usr/local/share/tintbox/fonts", "/usr/share/tintbox/fonts"}));
  setenv("HOME", home.c_str(), 1);
}

TEST_F(FontDialogTest, TheListHoldsEachFontOfEachFileByNameAndRefusedFilesWithWhy) {
  std::vector<FontEntry> list = ListFonts(FontFolders());
  ASSERT_EQ(list.size(), 5u);
  std::vector<std::string> names;
  for (const FontEntry& e : list) names.push_back(e.Refused() ? "!" + e.shown : e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"BLOCKY", "!cut.tdf", "LINES", "RAINBOW", "WIDE"}));
  EXPECT_EQ(list[2].shown, "more/TWO.TDF");
  EXPECT_EQ(list[2].font, 1);
  EXPECT_EQ(list[2].type, TheDrawFontType::Outline);
  EXPECT_EQ(list[3].type, TheDrawFontType::Color);
  EXPECT_NE(list[1].fault.find("ends inside the header of font 1"), std::string::npos) << list[1].fault;
}

TEST_F(FontDialogTest, TheDialogListsTheFontsAndSearchesAsOneTypes) {
  StartEditing();
  Run(Keys{AltG});
  EXPECT_EQ(ScreenText(2, 2, 8), "Search: ");
  EXPECT_NE(ScreenText(2, 2, 78).find("5 of 5 fonts"), std::string::npos);
  EXPECT_EQ(ScreenText(2, 4, 32), " BLOCKY        block    blocky.t");
  EXPECT_EQ(ScreenText(2, 5, 32), " cut.tdf       refused  cut.tdf ");
  EXPECT_EQ(ScreenText(2, 6, 38), " LINES         outline  more/TWO.TDF  ");
  EXPECT_EQ(ScreenAttr(2, 4), 0x30);  // the highlighted one
  // The preview: BLOCKY's B, the B glyph, at the preview's top left.
  EXPECT_EQ(ScreenChar(2, 12), 0xB1);
  EXPECT_EQ(ScreenText(2, 11, 35), "block font, 2 characters, spacing 1");
  Restart();
  StartEditing();
  FontChoice = FontChoiceRecord{};
  Run(Keys{AltG, Down, Down});
  EXPECT_EQ(ScreenText(2, 11, 59), "outline font, 1 character, spacing 0, outline style 1 of 19");
  Restart();
  StartEditing();
  FontChoice = FontChoiceRecord{};
  Run(Keys{AltG, Text("ain")});
  EXPECT_NE(ScreenText(2, 2, 78).find("1 of 5 fonts"), std::string::npos);
  EXPECT_EQ(ScreenText(2, 4, 16), " RAINBOW       c");
  // The name in its own colours: its A over R's place (R is missing, so is every other letter but A).
  EXPECT_EQ(ScreenChar(2, 12), 0xDB);
  EXPECT_EQ(ScreenAttr(2, 12), 0x4E);
  Restart();
  StartEditing();
  FontChoice = FontChoiceRecord{};
  Run(Keys{AltG, Text("xyz")});
  EXPECT_EQ(ScreenText(2, 4, 34), " No font's name or file has \"xyz\".");
  Restart();
  StartEditing();
  Run(Keys{AltG, Backspace, Backspace, Backspace, Text("TWO")});  // the file's name finds its fonts too
  EXPECT_NE(ScreenText(2, 2, 78).find("2 of 5 fonts"), std::string::npos);
  EXPECT_EQ(FontChoice.search, "TWO");
}

TEST_F(FontDialogTest, WithNoFontsTheDialogSaysWhereItLooked) {
  std::filesystem::remove_all(fonts);
  StartEditing();
  Run(Keys{AltG});
  EXPECT_EQ(ScreenText(2, 4, 34), " No TheDraw fonts (.tdf files) in:");
  EXPECT_EQ(ScreenText(2, 5, 3 + fonts.string().size()), "   " + fonts.string());
  std::vector<uint8_t> before = PageBytes();
  Run(Keys{Enter, Esc});
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(ScreenText(3, 25, 7), "(40,12)");  // the status line is back
}

TEST_F(FontDialogTest, ABlockFontTypesInTheCurrentColoursCellByCell) {
  StartEditing();
  PlaceCursor(10, 5);
  EditorState.foreColor = 14;
  EditorState.backColor = 1;
  SetCell(11, 6, 3, 0, 'x');  // under A's transparent cell
  Run(Keys{Choose("block"), Ch('a'), Ch('B'), Space, Ch('?'), Esc});
  ExpectCell(10, 5, 0xDB, 14, 1);
  ExpectCell(11, 5, 0xDB, 14, 1);
  ExpectCell(10, 6, 0xDC, 14, 1);
  ExpectCell(11, 6, 'x', 3, 0);
  ExpectCell(12, 5, ' ', 7, 0);  // the spacing between the letters
  // B after A's width and the font's spacing (stored 2: one column).
  ExpectCell(13, 5, 0xB1, 14, 1);
  ExpectCell(14, 6, 0xB1, 14, 1);
  // Then a space moves on by the font's spacing; a character it lacks clicks.
  EXPECT_EQ(EditorState.cursorColumn, 17);
  EXPECT_EQ(EditorState.cursorRow, 5);
  EXPECT_EQ(TonesOf(2000), 2u);  // and Esc clicks as it does for the other fonts
  bool prompted = false;
  for (const Frame& f : device.frames) prompted |= FrameText(f.screen, 14, 25, 31) == "Press a key in BLOCKY  or [ESC]";
  EXPECT_TRUE(prompted);
  EXPECT_EQ(ScreenText(3, 25, 7), "(17, 5)");
  EXPECT_NE(ScreenText(14, 25, 30).find("CURRENT COLOR"), std::string::npos);
}

TEST_F(FontDialogTest, ColourAndOutlineFontsDrawInTheirColoursAndTheStyleChosen) {
  StartEditing();
  PlaceCursor(1, 1);
  Run(Keys{Choose("rain"), Ch('A'), Esc});
  ExpectCell(1, 1, 0xDB, 14, 4);
  ExpectCell(2, 1, 0xDC, 15, 1);
  ExpectCell(3, 1, 0xDF, 2, 0);
  EXPECT_EQ(EditorState.cursorColumn, 4);
  // The outline font, its style moved on once from the first: a double top edge.
  PlaceCursor(1, 10);
  EditorState.foreColor = 11;
  Run(Keys{AltG, Backspace, Backspace, Backspace, Backspace, Text("lines"), Right, Enter, Ch('o'), Esc});
  ExpectCell(1, 10, 0xD5, 11, 0);
  ExpectCell(2, 10, 0xCD, 11, 0);
  ExpectCell(3, 10, 0xB8, 11, 0);
  ExpectCell(1, 11, 0xC0, 11, 0);
  ExpectCell(3, 11, 0xD9, 11, 0);
  EXPECT_EQ(FontChoice.outlineStyle, 2);
}

TEST_F(FontDialogTest, AGlyphThatDoesNotFitBeepsAndPlacesNothing) {
  StartEditing();
  PlaceCursor(1, 16);
  std::vector<uint8_t> before = PageBytes();
  // W (80 columns) from column 2, T (10 rows) from row 16, then from row 15.
  Run(Keys{Choose("wide"), Right, Ch('W')});
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(TonesOf(3000), 1u);
  Run(Keys{Choose(""), Ch('T')});
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(TonesOf(3000), 2u);
  Run(Keys{Choose(""), Up, Ch('T')});
  EXPECT_EQ(Page(2, 15).character, 't');
  PlaceCursor(1, 1);
  Run(Keys{Choose(""), Ch('W')});
  EXPECT_EQ(Page(80, 1).character, 'w');
  EXPECT_EQ(EditorState.cursorColumn, 80);
}

TEST_F(FontDialogTest, OnANarrowPageTheRightEdgeIsThePages) {
  StartEditing();
  SetPageWidth(Page, 10);
  PlaceCursor(10, 1);
  std::vector<uint8_t> before = PageBytes();
  Run(Keys{Choose("blocky"), Ch('A')});  // two columns from column 10
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(TonesOf(3000), 1u);
  Run(Keys{Choose(""), Left, Ch('A')});
  EXPECT_EQ(Page(10, 1).character, 0xDB);
  EXPECT_EQ(EditorState.cursorColumn, 10);  // moved on as far as the page goes
}

TEST_F(FontDialogTest, ARunUpToEscIsOneUndoStepAndTheChoiceIsKept) {
  StartEditing();
  PlaceCursor(1, 1);
  std::vector<uint8_t> before = PageBytes();
  Run(Keys{Choose("blocky"), Ch('A'), Ch('B'), Ch('A'), Esc});
  std::vector<uint8_t> typed = PageBytes();
  EXPECT_NE(typed, before);
  Run(Keys{AltU});
  EXPECT_EQ(PageBytes(), before);
  // Alt-G opens on the font chosen, with its search; Enter types with it again.
  Run(Keys{AltG, Enter, Ch('A'), Esc});
  EXPECT_EQ(Page(1, 1).character, 0xDB);
  EXPECT_EQ(FontChoice.search, "blocky");
}

TEST_F(FontDialogTest, ARefusedFileBeepsOnEnterAndSaysWhy) {
  StartEditing();
  Run(Keys{AltG, Text("cut"), Enter});  // the dialog stays, waiting for a key
  EXPECT_EQ(TonesOf(2000), 1u);
  EXPECT_NE(ScreenText(2, 11, 78).find("Refused: the file ends inside the header of font 1"), std::string::npos)
      << ScreenText(2, 11, 78);
  Restart();
  StartEditing();
  std::vector<uint8_t> before = PageBytes();
  Run(Keys{AltG, Enter, Esc});
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(ScreenText(3, 25, 7), "(40,12)");
}

}  // namespace
}  // namespace tintbox::testing
