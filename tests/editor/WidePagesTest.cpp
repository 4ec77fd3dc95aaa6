// SPDX-License-Identifier: GPL-2.0-or-later
// Pages of other widths than 80: the view's columns, the edges where a row
// ends, the status line's position and the canvas size.
#include <string>

#include "console/KeyCodes.h"
#include "document/History.h"
#include "editor/PageView.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

// Page row r holds the letter of its column's last digit, so that any
// shift shows.
uint8_t Mark(int column) { return static_cast<uint8_t>('a' + column % 26); }
void MarkPage(int width, int height = MinPageHeight) {
  SetPageWidth(Page, width);
  SetPageHeight(Page, height);
  for (int r = 1; r <= height; ++r)
    for (int c = 1; c <= width; ++c) SetPageCell(static_cast<uint16_t>(c), static_cast<uint16_t>(r), 7, 0, Mark(c));
}

class WidePagesTest : public EditingScreenTest {};

TEST_F(WidePagesTest, ANarrowPageShowsNoPagePastItsEdgeAndKeepsEverythingInside) {
  MarkPage(40);
  RepaintCells(1, 1, 80, 24, 'N');
  EXPECT_EQ(ScreenChar(40, 5), Mark(40));
  for (int c : {41, 60, 80}) {
    EXPECT_EQ(ScreenChar(c, 5), OutsideGlyph) << c;
    EXPECT_EQ(ScreenAttr(c, 5), OutsideAttribute) << c;
  }
  // End, Right, typing, F1 and Tab stop at the page's last column; a cell
  // set past it is kept nowhere (not in the next row either).
  Place(10, 12);
  Run(Keys{End});
  EXPECT_EQ(EditorState.cursorColumn, 40);
  Run(Keys{Right, Ins, Text("XY"), F(1), Tab});
  EXPECT_EQ(EditorState.cursorColumn, 40);
  EXPECT_EQ(Page.At(40, 12).character, 0xDA);  // F1 of set 1, last on column 40
  EXPECT_EQ(ScreenChar(41, 12), OutsideGlyph);
  SetCell(50, 12, 14, 1, 'Z');
  for (int c = 1; c <= 40; ++c) EXPECT_EQ(Page.At(c, 13).character, Mark(c)) << c;
  // A block stretched with End reaches the page's edge, not the screen's.
  Place(35, 3);
  Run(Keys{Alt('B'), Space, End, Space, Ch('E')});
  for (int c = 35; c <= 40; ++c) EXPECT_EQ(Page.At(c, 3).character, ' ') << c;
  EXPECT_EQ(Page.At(34, 3).character, Mark(34));
  EXPECT_EQ(ScreenChar(41, 3), OutsideGlyph);
  // The view keys have nowhere to go.
  Run(Keys{Ext(scan::AltRight), Ext(scan::F12)});
  EXPECT_EQ(Page.viewLeft, 1);
}

TEST_F(WidePagesTest, EveryLoopsCursorKeysStopAtANarrowPagesEdge) {
  MarkPage(40);
  RepaintCells(1, 1, 80, 24, 'N');
  struct Case {
    const char* loop;
    Keys keys;
    unsigned refusalHz;  // the tone of a refused move, 0 for none
  } cases[] = {
      {"editing", Keys{Right}, 0},
      {"drawing", Keys{Alt('D'), Right, Right, Right, Alt('D')}, 0},
      {"block letters", Keys{Ext(scan::CtrlHome), Right, Esc}, 3000},
      {"a block's first corner", Keys{Alt('B'), Right, Space, Space, Ch('E')}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop);
    device.tones.clear();
    Place(40, 12);
    Run(c.keys);
    EXPECT_EQ(EditorState.cursorColumn, 40);
    EXPECT_EQ(EditorState.cursorRow, 12);
    EXPECT_EQ(ScreenChar(41, 12), OutsideGlyph);
    if (c.refusalHz != 0) {
      ASSERT_FALSE(device.tones.empty());
      EXPECT_EQ(device.tones[0].hz, c.refusalHz);
    }
  }
  EXPECT_EQ(Page.At(40, 12).character, ' ');  // the block of one cell, erased on the page's last column
}

TEST_F(WidePagesTest, ARowEndsAtThePagesEdgeNotTheScreens) {
  struct Case {
    const char* name;
    Keys keys;
    int cursor;  // view column, the view from page column 53
    // page columns and what they hold after the keys
    std::vector<std::pair<int, uint8_t>> cells;
  };
  const std::vector<Case> cases = {
      {"insert typing pushes to column 132", Keys{Text("Q")}, 1,
       {{53, 'Q'}, {54, Mark(53)}, {132, Mark(131)}, {52, Mark(52)}}},
      {"Del pulls from column 132", Keys{Del}, 1, {{53, Mark(54)}, {131, Mark(132)}, {132, ' '}}},
      {"Backspace pulls from column 132", Keys{Backspace}, 2, {{53, Mark(54)}, {131, Mark(132)}, {132, ' '}}},
      {"Alt-= pushes every row in view", Keys{Ext(scan::AltEquals)}, 1, {{53, ' '}, {54, Mark(53)}, {132, Mark(131)}}},
      {"Alt-minus pulls every row in view", Keys{Ext(scan::AltMinus)}, 1, {{53, Mark(54)}, {132, ' '}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartEditing();
    MarkPage(132);
    SetViewLeft(53);
    RepaintCells(1, 1, 80, 24, 'N');
    Place(c.cursor, 5);
    Run(c.keys);
    for (const auto& [column, character] : c.cells) EXPECT_EQ(Page.At(column, 5).character, character) << column;
    EXPECT_EQ(ScreenChar(80, 5), Page.At(132, 5).character);  // the screen shows the page
    EXPECT_EQ(ScreenChar(1, 5), Page.At(53, 5).character);
  }
}

TEST_F(WidePagesTest, LinesMoveWholeAndTheHistoryTakesRowsOfAThousandColumns) {
  MarkPage(1000, 30);
  SetPageCell(1000, 6, 14, 1, '!');
  const std::vector<Cell> before = Page.cells;
  Place(10, 5);
  Run(Keys{Alt('Y')});
  EXPECT_EQ(Page.At(1000, 5).character, '!');
  EXPECT_EQ(Page.At(1000, 30).character, ' ');
  Run(Keys{Alt('U')});
  EXPECT_EQ(Page.cells, before);
  Run(Keys{Alt('R'), Alt('I'), Alt('U'), Alt('U')});
  EXPECT_EQ(Page.cells, before);
}

TEST_F(WidePagesTest, TheViewKeysMoveOverThePagesColumns) {
  struct Case {
    const char* name;
    int width, left, cursor;
    Key key;
    int wantLeft, wantCursor;
  };
  const Case cases[] = {
      {"Alt-Right one column", 132, 1, 40, Ext(scan::AltRight), 2, 39},
      {"Alt-. is Alt-Right", 132, 1, 40, Ext(scan::AltPeriod), 2, 39},
      {"Alt-Left one column", 132, 10, 40, Ext(scan::AltLeft), 9, 41},
      {"Alt-, is Alt-Left", 132, 10, 40, Ext(scan::AltComma), 9, 41},
      {"Alt-Left at the edge", 132, 1, 40, Ext(scan::AltLeft), 1, 40},
      {"F12 79 columns, within the page", 132, 1, 40, Ext(scan::F12), 53, 1},
      {"F12 on a wide page", 1000, 1, 80, Ext(scan::F12), 80, 1},
      {"Shift-F12 is F12", 1000, 1, 80, Ext(scan::ShiftF12), 80, 1},
      {"F11 79 columns back", 1000, 100, 5, Ext(scan::F11), 21, 80},
      {"Shift-F11 is F11", 1000, 100, 5, Ext(scan::ShiftF11), 21, 80},
      {"Alt-Home to the first column", 1000, 500, 30, Ext(scan::AltHome), 1, 80},
      {"Ctrl-F11 is Alt-Home", 1000, 500, 30, Ext(scan::CtrlF11), 1, 80},
      {"Alt-Right at the right edge", 160, 81, 40, Ext(scan::AltRight), 81, 40},
      {"an 80-column page stays", 80, 1, 40, Ext(scan::AltRight), 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartEditing();
    MarkPage(c.width);
    SetViewLeft(c.left);
    RepaintCells(1, 1, 80, 24, 'N');
    Place(c.cursor, 7);
    Run(Keys{c.key});
    EXPECT_EQ(Page.viewLeft, c.wantLeft);
    EXPECT_EQ(EditorState.cursorColumn, c.wantCursor);
    for (int column : {1, 80}) EXPECT_EQ(ScreenChar(column, 7), Mark(c.wantLeft + column - 1)) << column;
  }
}

TEST_F(WidePagesTest, TheStatusLineShowsThePageColumnWideningOnlyAsItNeeds) {
  struct Case {
    int width, height, left, top, column, row;
    const char* shown;  // columns 1..11
  };
  const Case cases[] = {
      {80, 24, 1, 1, 5, 9, "  ( 5, 9)  "},
      {80, 24, 1, 1, 80, 24, "  (80,24)  "},
      {132, 24, 53, 1, 80, 12, "  (132,12) "},
      {132, 40, 53, 17, 80, 24, "  (132,40) "},
      {1000, 9999, 921, 9976, 80, 24, "(1000,9999)"},
      {1000, 24, 921, 1, 80, 3, "  (1000, 3)"},
  };
  for (const Case& c : cases) {
    Restart();
    MarkPage(c.width, c.height);
    SetViewLeft(c.left);
    SetViewTop(c.top);
    Place(c.column, c.row);
    StartEditing();
    EXPECT_EQ(ScreenText(1, 25, 11), c.shown) << c.shown;
    EXPECT_EQ(ScreenChar(12, 25), 0xB3) << c.shown;
  }
  // A shorter position after a longer one leaves nothing of it.
  Run(Keys{Ext(scan::AltHome), PgUp, Home});
  EXPECT_EQ(ScreenText(1, 25, 11), "  ( 1, 1)  ");
}

TEST_F(WidePagesTest, TheCanvasSizeIsOneStepAndAsksBeforeUsedCellsGo) {
  SetCell(70, 20, 14, 1, 'W');
  RepaintCells(1, 1, 80, 24, 'N');
  Run(Keys{Alt('W'), Backspace, Backspace, Text("132"), Tab, Backspace, Backspace, Text("30"), Enter});
  EXPECT_EQ(Page.width, 132);
  EXPECT_EQ(Page.height, 30);
  EXPECT_EQ(Page.At(70, 20).character, 'W');
  EXPECT_EQ(Page.At(132, 30), BlankCell);
  // Out of range: a message and a tone, and the dialog stays until Esc.
  device.frames.clear();
  Run(Keys{Alt('W'), Text("0"), Enter, Esc});
  EXPECT_EQ(Page.width, 132);
  bool said = false;
  for (const Frame& f : device.frames) said |= FrameText(f.screen, 21, 13, 31) == "The width is 1 to 1000 columns.";
  EXPECT_TRUE(said);
  EXPECT_FALSE(device.tones.empty());
  // Shrinking over the W asks; N keeps the page, Y drops it, one step each way.
  Run(Keys{Alt('W'), Backspace, Backspace, Backspace, Text("60"), Enter, Ch('n'), Enter});
  EXPECT_EQ(Page.width, 132);
  Run(Keys{Alt('W'), Backspace, Backspace, Backspace, Text("60"), Enter, Enter});
  EXPECT_EQ(Page.width, 60);
  EXPECT_LE(EditorState.cursorColumn, 60);
  Run(Keys{Alt('U')});
  EXPECT_EQ(Page.width, 132);
  EXPECT_EQ(Page.At(70, 20).character, 'W');
  Run(Keys{Alt('U')});
  EXPECT_EQ(Page.width, 80);
  EXPECT_EQ(Page.height, 24);
  EXPECT_EQ(Page.At(70, 20).character, 'W');
  // The question names how many cells go.
  Run(Keys{Alt('W'), Backspace, Backspace, Text("9"), Enter});
  EXPECT_NE(ScreenText(1, 10, 80).find("Drop 1 used cell?"), std::string::npos) << ScreenText(1, 10, 80);
}

}  // namespace
}  // namespace tintbox::testing
