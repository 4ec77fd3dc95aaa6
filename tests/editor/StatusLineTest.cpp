// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/StatusLine.h"

#include "console/Console.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class StatusLineTest : public EditorTest {
 protected:
  // Page cells at the top right in colours of their own, drawn on the screen.
  static void MarkTopRight() {
    for (int c = 60; c <= 80; ++c) {
      SetCell(static_cast<uint8_t>(c), 1, static_cast<uint8_t>(c % 16), static_cast<uint8_t>(c % 8),
              static_cast<uint8_t>('a' + c - 60));
      DrawCell(c, 1);
    }
  }
  static void ExpectTopRightFromPage() {
    for (int c = 60; c <= 80; ++c) {
      EXPECT_EQ(ScreenChar(c, 1), Page(c, 1).character) << c;
      EXPECT_EQ(ScreenAttr(c, 1), Attr(Page(c, 1).fore, Page(c, 1).back)) << c;
    }
  }
};

struct PositionCase {
  int column, row;
  const char* shown;
};

TEST_F(StatusLineTest, ThePositionIsRightAlignedInLightredOnBlue) {
  const PositionCase cases[] = {
      {5, 9, "( 5, 9)"}, {80, 24, "(80,24)"}, {1, 1, "( 1, 1)"}, {10, 10, "(10,10)"}, {9, 10, "( 9,10)"},
  };
  StartEditing();
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.shown);
    EditorState.cursorColumn = static_cast<uint8_t>(c.column);
    EditorState.cursorRow = static_cast<uint8_t>(c.row);
    RefreshStatus('1');
    EXPECT_EQ(ScreenText(3, 25, 7), c.shown);
    for (int column = 3; column <= 9; ++column) EXPECT_EQ(ScreenAttr(column, 25), Attr(12, 1)) << column;
  }
}

TEST_F(StatusLineTest, TheWholeLineHasItsSectionsInPlace) {
  EditorState.foreColor = 14;
  EditorState.backColor = 4;
  EditorState.fileName = "CAT.HTC";
  EditorState.charSetChars = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  RefreshStatus('O');
  for (int column : {12, 32, 47}) {
    EXPECT_EQ(ScreenChar(column, 25), 0xB3);
    EXPECT_EQ(ScreenAttr(column, 25), Attr(14, 1));
  }
  EXPECT_EQ(ScreenText(15, 25, 15), " CURRENT COLOR ");
  EXPECT_EQ(ScreenAttr(15, 25), Attr(14, 4));
  EXPECT_EQ(ScreenAttr(29, 25), Attr(14, 4));
  EXPECT_EQ(ScreenAttr(30, 25) >> 4, 1);  // Blue again after the sample
  EXPECT_EQ(ScreenText(34, 25, 12), "CAT.HTC     ");
  EXPECT_EQ(ScreenAttr(34, 25), Attr(7, 1));
  EXPECT_EQ(ScreenText(49, 25, 30), "10 21 32 43 54 65 76 87 98 109");
  EXPECT_EQ(ScreenAttr(49, 25), Attr(7, 1));
  EXPECT_EQ(ScreenAttr(50, 25), Attr(10, 1));
  EXPECT_EQ(ScreenAttr(77, 25), Attr(7, 1));
  EXPECT_EQ(ScreenAttr(78, 25), Attr(10, 1));
  EXPECT_EQ(ScreenText(79, 25, 2), "  ");
  EXPECT_EQ(ScreenAttr(80, 25) >> 4, 1);
  EXPECT_TRUE(device.frames.empty());  // no flash with code O
}

// The sample is in the colours the pen paints with: where the page's
// palette is its own, those of the palette, as the page's cells show them.
TEST_F(StatusLineTest, TheColourSampleIsInThePagesPalette) {
  const RgbColor ownYellow{0xf3, 0x82, 0x04}, ownBlue{0x10, 0x20, 0xff};
  struct Case {
    const char* name;
    uint8_t fore, back;
    bool bright;
    std::optional<RgbColor> fore24, back24;  // the screen's own colours of the sample
  } cases[] = {
      {"the palette's yellow on its blue", 14, 1, false, ownYellow, ownBlue},
      {"the VGA's green on the palette's blue", 2, 1, false, std::nullopt, ownBlue},
      {"a blinking background 9 shows as 1", 2, 9, false, std::nullopt, ownBlue},
      {"a bright background 9 is the VGA's", 2, 9, true, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page.palette = VgaPalette;
    Page.palette[14] = ownYellow;
    Page.palette[1] = ownBlue;
    Page.brightBackgrounds = c.bright;
    EditorState.foreColor = c.fore;
    EditorState.backColor = c.back;
    RefreshStatus('2');
    EXPECT_EQ(ScreenText(15, 25, 15), " CURRENT COLOR ");
    for (int column = 15; column <= 29; ++column) {
      const uint32_t cell = 24 * ScreenColumns + static_cast<uint32_t>(column - 1);
      const uint16_t word = static_cast<uint16_t>(Console.screen.cells[cell]);
      const OwnColors* own = OwnColorsFor(Console.screen.ownColors, cell, word);
      EXPECT_EQ(own ? own->fore : std::nullopt, c.fore24) << column;
      EXPECT_EQ(own ? own->back : std::nullopt, c.back24) << column;
    }
  }
  // The VGA's palette: the sample has no colours of its own.
  Page.palette = VgaPalette;
  RefreshStatus('2');
  const uint32_t first = 24 * ScreenColumns + 14;
  EXPECT_EQ(OwnColorsFor(Console.screen.ownColors, first, Console.screen.cells[first]), nullptr);
}

TEST_F(StatusLineTest, AShorterFileNameLeavesNoTraceOfALongerOne) {
  EditorState.fileName = "LONGNAME.HTC";
  RefreshStatus('O');
  EditorState.fileName = "A.B";
  RefreshStatus('3');
  EXPECT_EQ(ScreenText(34, 25, 12), "A.B         ");
  EXPECT_EQ(ScreenChar(47, 25), 0xB3);
}

// A name's control bytes are glyphs in their places: a line feed on the
// last row would scroll the screen, a bell ring.
TEST_F(StatusLineTest, ControlBytesInTheNameAreShownAsGlyphs) {
  RefreshStatus('O');
  const std::string name = "A\nB\a\rC";
  EditorState.fileName = name;
  RefreshStatus('3');
  for (size_t i = 0; i < name.size(); ++i)
    EXPECT_EQ(ScreenChar(34 + static_cast<int>(i), 25), static_cast<uint8_t>(name[i])) << i;
  EXPECT_EQ(ScreenChar(47, 25), 0xB3);
  EXPECT_TRUE(device.tones.empty());
}

TEST_F(StatusLineTest, ACodeRedrawsOnlyItsSection) {
  RefreshStatus('O');
  const std::string line = ScreenText(1, 25, 80);
  EditorState.cursorColumn = 1;
  EditorState.fileName = "OTHER.HTC";
  EditorState.charSetChars.fill('*');
  EditorState.foreColor = 12;
  RefreshStatus('1');
  EXPECT_EQ(ScreenText(1, 25, 80), std::string(line).replace(2, 7, "( 1,12)"));
  EXPECT_EQ(ScreenAttr(15, 25), Attr(7, 0));
  RefreshStatus('2');
  EXPECT_EQ(ScreenAttr(15, 25), Attr(12, 0));
  EXPECT_EQ(ScreenText(34, 25, 12), "NEW_FILE.000");
  RefreshStatus('4');
  EXPECT_EQ(ScreenChar(50, 25), '*');
  EXPECT_EQ(ScreenText(34, 25, 12), "NEW_FILE.000");
}

TEST_F(StatusLineTest, AnUnknownCodeRedrawsNothingButPlacesCursorAndColours) {
  for (int i = 0; i < ScreenCells; ++i) Console.screen.cells[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 7919);
  const ScreenImage before = Console.screen;
  EditorState.cursorColumn = 33;
  EditorState.cursorRow = 3;
  EditorState.foreColor = 11;
  EditorState.backColor = 5;
  EditorState.insertMode = false;
  SetCursorShape(CursorHidden);
  RefreshStatus('Z');
  EXPECT_EQ(Console.screen.cells, before.cells);
  EXPECT_TRUE(device.frames.empty());
  EXPECT_EQ(WhereX(), 33);
  EXPECT_EQ(WhereY(), 3);
  EXPECT_EQ(Console.textAttr, Attr(11, 5));
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
}

struct FlashCase {
  const char* what;
  bool insertMode;
  uint8_t code;
  const char* text;
};

TEST_F(StatusLineTest, TheInsertFlashShowsForItsMomentThenThePageComesBack) {
  const FlashCase cases[] = {
      {"code A, insert on", true, 'A', " INSERT ON "},
      {"code 5, insert on", true, '5', " INSERT ON "},
      {"code 5, insert off reaches column 76", false, '5', " INSERT OFF "},
  };
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    EditorState.insertMode = c.insertMode;
    EditorState.cursorColumn = 7;
    EditorState.cursorRow = 8;
    MarkTopRight();
    const std::string text = c.text;
    const int end = 65 + static_cast<int>(text.size());  // first column after the flash
    RefreshStatus(c.code);
    ASSERT_EQ(device.frames.size(), 1u);
    const Frame& frame = device.frames[0];
    EXPECT_EQ(frame.ms, 75u);
    EXPECT_EQ(FrameText(frame.screen, 65, 1, static_cast<int>(text.size())), text);
    EXPECT_EQ(FrameAttr(frame.screen, 65, 1), Attr(15, 4));
    EXPECT_EQ(FrameAttr(frame.screen, end - 1, 1), Attr(15, 4));
    EXPECT_EQ(FrameText(frame.screen, end, 1, 1), std::string(1, static_cast<char>(Page(end, 1).character)));
    EXPECT_EQ(FrameText(frame.screen, 64, 1, 1), "e");  // the page left of the flash
    EXPECT_EQ(frame.screen.cursorShape, CursorHidden);
    EXPECT_EQ(frame.screen.cursorX, 6);
    EXPECT_EQ(frame.screen.cursorY, 7);
    ExpectTopRightFromPage();
    EXPECT_EQ(WhereX(), 7);
    EXPECT_EQ(WhereY(), 8);
    EXPECT_EQ(Console.screen.cursorShape, c.insertMode ? CursorInsert : CursorOverwrite);
  }
}

}  // namespace
}  // namespace tintbox::testing
