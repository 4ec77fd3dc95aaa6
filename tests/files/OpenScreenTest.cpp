// SPDX-License-Identifier: GPL-2.0-or-later
#include <filesystem>
#include <optional>

#include "formats/ArtFiles.h"
#include "files/FilesFixture.h"
#include "formats/Sauce.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

const std::filesystem::path Piece = "/usr/share/doc/ansilove/examples/burps/bs-alove.ans";  // 59 rows

std::string BinaryRecord(int columns) {
  SauceRecord s = SauceRecord::Blank();
  s.dataType = 5;
  s.fileType = static_cast<uint8_t>(columns / 2);
  s.flags = SauceIceFlag;
  return "\x1a" + SauceBytes(s);
}

class OpenScreenTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    SetCell(10, 10, 12, 0, 'Z');
    RepaintCells(1, 1, 80, 24, 'N');
    EditorState.cursorColumn = 5;
    StartEditing();
    editing = HeartScreenBytes(Page);
  }
  bool Showed(int column, int row, std::string_view text) {
    for (const Frame& f : device.frames)
      if (FrameText(f.screen, column, row, static_cast<int>(text.size())) == text) return true;
    return ScreenText(column, row, static_cast<int>(text.size())) == text;
  }
  std::string editing;
};

TEST_F(OpenScreenTest, APieceOpensAsTallAsItIsWithItsRecord) {
  std::filesystem::copy_file(Piece, dir / "piece.ans");
  Run(Keys{Alt('O'), Text("piece.ans"), Enter});
  EXPECT_TRUE(Showed(13, 12, "Opening a file:"));
  EXPECT_TRUE(Showed(13, 16, "in another directory.  Type DONE! to quit loading."));
  PageGrid expected;
  std::vector<std::string> notices;
  std::string reason;
  ASSERT_TRUE(ReadArtIntoPage("piece.ans", ReadHostFile(Piece), expected, notices, reason));
  EXPECT_EQ(Page.height, 59);
  EXPECT_TRUE(AnsiScreenBytes(Page) == AnsiScreenBytes(expected));
  EXPECT_TRUE(Page.sauce.has_value());
  EXPECT_EQ(EditorState.fileName, "piece.ans");
  EXPECT_EQ(ScreenText(34, 25, 12), "piece.ans   ");
  EXPECT_EQ(EditorState.cursorColumn, 40);
  EXPECT_EQ(EditorState.cursorRow, 12);
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) {
      const Cell& cell = Page(c, r);
      ASSERT_EQ(ScreenChar(c, r), cell.character) << c << "," << r;
      ASSERT_EQ(ScreenAttr(c, r), cell.back << 4 | cell.fore) << c << "," << r;
    }

  // Saved as ANSI, the record goes along; the page stays as it was.
  Run(Keys{Alt('S'), Text("copy.ans"), Enter, Text("a")});
  std::string copy = ReadHostFile(dir / "COPY.ANS");
  SaucedFile saved = SplitSauce(copy);
  ASSERT_TRUE(saved.hasSauce);
  EXPECT_EQ(SauceText(saved.sauce.author), "burps");
  EXPECT_TRUE(saved.data == AnsiScreenBytes(Page));
}

TEST_F(OpenScreenTest, UndoOfAnOpenBringsBackThePageAndItsNameAndRedoThePiece) {
  std::filesystem::copy_file(Piece, dir / "piece.ans");
  EditorState.fileName = "WORK.HTC";
  Run(Keys{Alt('O'), Text("piece.ans"), Enter});
  ASSERT_EQ(Page.height, 59);
  const std::string piece = AnsiScreenBytes(Page);

  Run(Keys{Alt('U')});
  EXPECT_TRUE(HeartScreenBytes(Page) == editing);
  EXPECT_EQ(EditorState.fileName, "WORK.HTC");
  EXPECT_EQ(ScreenText(34, 25, 12), "WORK.HTC    ");
  EXPECT_EQ(ScreenChar(10, 10), 'Z');

  Run(Keys{Alt('R')});
  EXPECT_EQ(Page.height, 59);
  EXPECT_TRUE(AnsiScreenBytes(Page) == piece);
  EXPECT_EQ(EditorState.fileName, "piece.ans");
}

TEST_F(OpenScreenTest, BrightBackgroundsShowAsSuchAndGoWithTheNextClearPage) {
  WriteHostFile(dir / "ice.bin", std::string("A\x9f" "B\x1f", 4) + BinaryRecord(80));
  Run(Keys{Alt('O'), Text("ice.bin"), Enter});
  EXPECT_TRUE(Page.brightBackgrounds);
  EXPECT_TRUE(Console.screen.brightBackgrounds);
  EXPECT_EQ(ScreenAttr(1, 1), 0x9F);  // White on bright Blue
  EXPECT_EQ(ScreenAttr(2, 1), 0x1F);
  Run(Keys{Alt('C'), Enter});
  EXPECT_FALSE(Console.screen.brightBackgrounds);
}

TEST_F(OpenScreenTest, UndoAndRedoTakeThePagesBrightBackgroundsAndRecordWithIt) {
  WriteHostFile(dir / "ice.bin", std::string("A\x9f" "B\x1f", 4) + BinaryRecord(80));
  Run(Keys{Alt('O'), Text("ice.bin"), Enter});
  ASSERT_TRUE(Page.brightBackgrounds);
  const std::optional<SauceRecord> record = Page.sauce;
  ASSERT_TRUE(record.has_value());

  Run(Keys{Alt('C'), Enter});  // a clear, undone, gives the piece back whole
  ASSERT_FALSE(Page.brightBackgrounds);
  Run(Keys{Alt('U')});
  EXPECT_TRUE(Page.brightBackgrounds);
  EXPECT_TRUE(Console.screen.brightBackgrounds);
  EXPECT_EQ(Page.sauce, record);
  EXPECT_EQ(ScreenAttr(1, 1), 0x9F);

  Run(Keys{Alt('U')});  // before the open: a page of this editor's own, no record
  EXPECT_FALSE(Page.brightBackgrounds);
  EXPECT_FALSE(Console.screen.brightBackgrounds);
  EXPECT_FALSE(Page.sauce.has_value());

  Run(Keys{Alt('R')});
  EXPECT_TRUE(Page.brightBackgrounds);
  EXPECT_TRUE(Console.screen.brightBackgrounds);
  EXPECT_EQ(Page.sauce, record);
}

TEST_F(OpenScreenTest, AWidePieceOpensAtItsWidthAndAWiderOneIsNoticed) {
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += std::string{static_cast<char>(i < 99 ? 'w' : 'e'), '\x07'};
  WriteHostFile(dir / "wide.bin", wide + BinaryRecord(100));
  Run(Keys{Alt('O'), Text("wide.bin"), Enter});
  EXPECT_EQ(Page.width, 100);
  EXPECT_EQ(Page(80, 1).character, 'w');
  EXPECT_EQ(Page.At(100, 1).character, 'e');
  EXPECT_EQ(Page(1, 2).character, ' ');
  EXPECT_EQ(ScreenText(34, 25, 12), "wide.bin    ");
  // Past 1,000 columns the rest of each row is cut off, and the status line says so.
  std::string wider("XBIN\x1a\xea\x03\x01\x00\x10\x00", 11);  // 1002 columns, 1 row
  for (int i = 0; i < 1002; ++i) wider += std::string{'v', '\x07'};
  WriteHostFile(dir / "wider.xb", wider);
  Run(Keys{Alt('O'), Text("wider.xb"), Enter});
  EXPECT_EQ(ScreenText(2, 25, 41), "1002 columns, read at 1000.  Press a key.");
  EXPECT_EQ(Page.width, MaxPageWidth);
  EXPECT_EQ(Page.At(1000, 1).character, 'v');
  EXPECT_EQ(Page.At(1, 2).character, ' ');
  Run(Keys{Alt('O'), Text("wider.xb"), Enter, Space});
  EXPECT_EQ(ScreenText(34, 25, 12), "wider.xb    ");
  EXPECT_EQ(ScreenAttr(12, 25) >> 4, 1);  // the status line is back
}

// An XBin's palette is shown wherever the screen shows 24-bit colours, its
// font where the device draws it (the window), and a record's font name
// likewise: a notice says what this screen does not show of them.
TEST_F(OpenScreenTest, AFilesOwnPaletteAndFontAreNoticedWhereTheyCannotBeShown) {
  const std::string cells = std::string("ab", 2);
  const std::string palette(48, '\x20');
  const std::string font(256 * 16, '\x18');
  auto xbin = [&](uint8_t flags, const std::string& extras) {
    return std::string("XBIN\x1a\x01\x00\x01\x00\x10", 10) + static_cast<char>(flags) + extras + cells;
  };
  WriteHostFile(dir / "palette.xb", xbin(0x01, palette));
  WriteHostFile(dir / "font.xb", xbin(0x02, font));
  WriteHostFile(dir / "both.xb", xbin(0x03, palette + font));
  // An ANSI file whose record names the EGA's font, or the VGA's.
  auto ansi = [](const char* fontName) {
    SauceRecord record = SauceRecord::Blank();
    SetSauceText(record.fontName, fontName);
    return "ega\x1a" + SauceBytes(record);
  };
  WriteHostFile(dir / "ega.ans", ansi("IBM EGA"));
  WriteHostFile(dir / "vga.ans", ansi("IBM VGA"));
  struct Case {
    const char* file;
    bool ownColors;
    bool pageFont;
    const char* notice;  // nullptr: none
  } cases[] = {
      {"palette.xb", true, false, nullptr},
      {"palette.xb", false, false, "The file's own palette cannot be shown.  Press a key."},
      {"font.xb", true, false, "The file's own font cannot be shown.  Press a key."},
      {"font.xb", false, false, "The file's own font cannot be shown.  Press a key."},
      {"both.xb", true, false, "The file's own font cannot be shown.  Press a key."},
      {"both.xb", false, false, "The file's own font and palette cannot be shown.  Press a key."},
      {"font.xb", true, true, nullptr},
      {"both.xb", false, true, "The file's own palette cannot be shown.  Press a key."},
      {"ega.ans", true, false, "The font \"IBM EGA\" cannot be shown.  Press a key."},
      {"ega.ans", true, true, nullptr},
      {"vga.ans", true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.ownColors ? " in 24-bit colours" : " in 16 colours") +
                 (c.pageFont ? ", fonts drawn" : ""));
    device.ownColors = c.ownColors;
    device.pageFont = c.pageFont;
    device.frames.clear();
    Run(Keys{Alt('O'), Text(c.file), Enter});
    if (c.notice == nullptr) {
      EXPECT_FALSE(Showed(2, 25, "The file's own") || Showed(2, 25, "The font")) << ScreenText(1, 25, 80);
    } else {
      EXPECT_EQ(ScreenText(2, 25, static_cast<int>(std::string_view(c.notice).size())), c.notice);
      Run(Keys{Space});
    }
    EXPECT_EQ(ScreenAttr(12, 25) >> 4, 1);  // the status line is back
  }
}

TEST_F(OpenScreenTest, AFileThatIsNotOfItsFormatLeavesThePageAlone) {
  WriteHostFile(dir / "bad.xb", "XBIN");
  Run(Keys{Alt('O'), Text("bad.xb"), Enter});
  EXPECT_EQ(ScreenText(13, 18, 43), "Not opened: not an XBin file.  Press a key.");
  Run(Keys{Alt('O'), Text("bad.xb"), Enter, Space, Text("done!"), Enter});
  EXPECT_EQ(HeartScreenBytes(Page), editing);
  EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
  EXPECT_EQ(EditorState.cursorColumn, 5);
}

TEST_F(OpenScreenTest, HeartCodeAsksBeforeItLosesBrightBackgrounds) {
  WriteHostFile(dir / "ice.bin", std::string("A\x9f", 2) + BinaryRecord(80));
  Run(Keys{Alt('O'), Text("ice.bin"), Enter});
  Run(Keys{Alt('S'), Text("out.htc"), Enter, Text("h")});
  EXPECT_EQ(ScreenText(13, 12, 39), "Heart code cannot hold all of this page");
  EXPECT_EQ(ScreenText(13, 14, 46), "     1 cell: bright backgrounds (written dark)");
  EXPECT_EQ(ScreenText(13, 18, 28), "Save it all the same (Y/N): ");
  Run(Keys{Alt('S'), Text("out.htc"), Enter, Text("hn")});
  EXPECT_FALSE(std::filesystem::exists(dir / "OUT.HTC"));
  EXPECT_EQ(ScreenText(13, 18, 52), "Output format: [A]nsi, [H]eart code, or [P]lain text");
  EXPECT_EQ(ScreenText(13, 12, 21), "Saving your new file:") << "the dialog's own text is back";
  Run(Keys{Alt('S'), Text("out.htc"), Enter, Text("hnhy")});
  EXPECT_EQ(ReadHostFile(dir / "OUT.HTC"), HeartScreenBytes(Page));
  // Colours that no pair has are asked about too.
  WriteHostFile(dir / "red.ans", "\x1b[31;44mX");
  Run(Keys{Alt('O'), Text("red.ans"), Enter, Alt('S'), Text("red.htc"), Enter, Text("h")});
  EXPECT_EQ(ScreenText(13, 14, 51), "     1 cell: colours no pair has (the nearest pair)");
  // A page with no such cells is saved at once, as ever.
  Run(Keys{Alt('C'), Enter, Alt('S'), Text("plain.htc"), Enter, Text("h")});
  EXPECT_TRUE(std::filesystem::exists(dir / "PLAIN.HTC"));
}

TEST_F(OpenScreenTest, EverySaveLossIsNamedWithItsCount) {
  // Binary text: bright backgrounds in two cells (one in no pair), a heart
  // and a line feed glyph, and an escape glyph.
  WriteHostFile(dir / "all.bin", std::string("A\x9f" "B\xc4" "\x03\x07" "\x0a\x07" "\x1b\x07", 10) + BinaryRecord(80));
  Run(Keys{Alt('O'), Text("all.bin"), Enter});
  ASSERT_TRUE(Page.brightBackgrounds);
  Run(Keys{Alt('S'), Text("all.htc"), Enter, Text("h")});
  EXPECT_EQ(ScreenText(13, 14, 47), "     2 cells: bright backgrounds (written dark)");
  EXPECT_EQ(ScreenText(13, 15, 51), "     1 cell: colours no pair has (the nearest pair)");
  EXPECT_EQ(ScreenText(13, 16, 53), "     2 cells: glyphs 03 0A 0D 1A (read back as codes)");
  Run(Keys{Alt('S'), Text("all.ans"), Enter, Text("a")});
  EXPECT_EQ(ScreenText(13, 12, 33), "ANSI cannot hold all of this page");
  EXPECT_EQ(ScreenText(13, 14, 53), "     2 cells: glyphs 09 0A 0D 1A 1B (act as controls)");
  EXPECT_EQ(ScreenText(13, 15, 49), "Binary text and XBin keep them (tintbox convert).");
  Run(Keys{Alt('S'), Text("all.ans"), Enter, Text("an"), Esc});
  EXPECT_FALSE(std::filesystem::exists(dir / "ALL.ANS"));
  Run(Keys{Alt('S'), Text("all.ans"), Enter, Text("ay")});
  EXPECT_TRUE(std::filesystem::exists(dir / "ALL.ANS"));
}

TEST_F(OpenScreenTest, TheOpenFieldTakesEveryCharacterOfANameAsTyped) {
  std::filesystem::create_directories(dir / "art");
  WriteHostFile(dir / "tall500.ans", "zero");
  WriteHostFile(dir / "art" / "ep-1 b.ans", "path");
  struct Case {
    const char* typed;
    const char* first;  // the page's first characters
  };
  const Case cases[] = {{"tall500.ans", "zero"}, {"art/ep-1 b.ans", "path"}, {"./art/../tall500.ans", "zero"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Run(Keys{Alt('O'), Text(c.typed), Enter});
    EXPECT_EQ(ScreenText(1, 1, 4), c.first);
    EXPECT_EQ(EditorState.fileName, std::string(c.typed).substr(0, 12));
  }
  // The cancel word is read in any case; nothing changes.
  Run(Keys{Alt('O'), Text("done!"), Enter});
  EXPECT_EQ(ScreenText(1, 1, 4), "zero");
  // Characters past ASCII, as code page 437 has them, kept as typed; an
  // extended key types nothing (F11's code would be an a with an accent).
  WriteHostFile(dir / "caf\xC3\xA9 \xCE\xB1\xE2\x94\x80\xC3\x91.ans", "accents");  // café α─Ñ.ans
  Run(Keys{Alt('O'), Text("caf"), Ext(0x85), Left, Text("\x82 \xE0\xC4\xA5.ans"), Enter});
  EXPECT_EQ(ScreenText(1, 1, 7), "accents");
  EXPECT_EQ(EditorState.fileName, "caf\x82 \xE0\xC4\xA5.ans");
  // Controls and the no-break space (0xFF) type nothing.
  Run(Keys{Alt('O'), Text("tall\x01\x7F\xFF" "500.ans"), Enter});
  EXPECT_EQ(ScreenText(1, 1, 4), "zero");
  // The load dialog keeps its own field: no 0, "/" or "-" (the name is
  // read in capitals).
  Run(Keys{Alt('L'), Text("tall500/ep-1.ans")});
  EXPECT_EQ(ScreenText(13, 18, 12), "tall5ep1.ans");
}

}  // namespace
}  // namespace tintbox::testing
