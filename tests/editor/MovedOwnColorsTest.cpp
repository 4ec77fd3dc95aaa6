// SPDX-License-Identifier: GPL-2.0-or-later
// Cells with 24-bit colours of their own keep them wherever a command moves
// them: typing in insert mode, the line and column commands, the block
// moves and the block text styles.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/BlockTest.h"
#include "console/KeyCodes.h"

namespace tintbox::testing {
namespace {

// The own colours a cell of the picture has, told by what the cell shows,
// so that a cell moved anywhere can be checked: none for a blank cell, for a
// cell in the colours the editor paints with (typed cells) and for every
// fourth character; the background's only for odd characters.
CellRgb OwnColorsFor(const Cell& cell) {
  if (IsBlankCell(cell) || cell.character % 4 == 0) return CellRgb{};
  if (cell.fore == EditorState.foreColor && cell.back == EditorState.backColor) return CellRgb{};
  CellRgb own;
  own.fore = RgbColor{cell.character, static_cast<uint8_t>(cell.fore * 16), static_cast<uint8_t>(cell.back * 32)};
  if (cell.character % 2) own.back = RgbColor{static_cast<uint8_t>(cell.back * 30), cell.character, 99};
  return own;
}

// No cell of the page is blank: letters in many colours, and spaces on
// coloured backgrounds where the block styles look for the text's ends.
void PaintWholePage() {
  for (int r = 1; r <= Page.height; ++r)
    for (int c = 1; c <= Page.width; ++c) {
      Cell& cell = Page.At(c, r);
      const bool space = (c + r) % 13 < 3;
      cell.character = space ? uint8_t{0x20} : static_cast<uint8_t>(0x41 + (c + 2 * r) % 60);
      cell.fore = static_cast<uint8_t>((c * 5 + r) % 16);
      cell.back = static_cast<uint8_t>(space ? 1 + (c + r) % 7 : (c + r * 3) % 8);
      SetCellRgb(Page, c, r, OwnColorsFor(cell));
    }
}

// Every cell of the page has the own colours its content had in the picture.
::testing::AssertionResult OwnColorsFollowTheirCells() {
  std::ostringstream wrong;
  int count = 0;
  for (int r = 1; r <= Page.height; ++r)
    for (int c = 1; c <= Page.width; ++c)
      if (!(OwnColorsOf(Page, c, r) == OwnColorsFor(Page.At(c, r))) && count++ < 5)
        wrong << " " << c << "," << r << (CellRgbAt(Page, c, r) ? " (other colours)" : " (none)");
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells with the wrong own colours:" << wrong.str();
}

struct MoveCase {
  const char* name;
  int column, row;  // the cursor before the keys
  Keys keys;
  int viewTop = 1, viewLeft = 1;
};

std::vector<MoveCase> MoveCases() {
  auto mark = [](int w, int h, char command) {
    return Keys{Alt('B'), Space, Repeat(Right, w - 1), Repeat(Down, h - 1), Space, Ch(static_cast<uint8_t>(command))};
  };
  return {
      {"typing in insert mode", 10, 3, Keys{Text("typed")}},
      {"backspace in insert mode", 10, 3, Keys{Backspace, Backspace}},
      {"delete", 10, 3, Keys{Del, Del, Del}},
      {"insert a line", 20, 5, Keys{Alt('I')}},
      {"delete a line", 20, 5, Keys{Alt('Y')}},
      {"insert a column", 20, 5, Keys{Ext(scan::AltEquals)}},
      {"delete a column", 20, 5, Keys{Ext(scan::AltMinus)}},
      {"copy", 5, 5, Keys{mark(16, 6, 'C'), Repeat(Right, 20), Down, Enter}},
      {"move", 5, 5, Keys{mark(16, 6, 'M'), Repeat(Right, 20), Repeat(Down, 9), Enter}},
      {"move over itself", 5, 5, Keys{mark(30, 10, 'M'), Right, Down, Down, Enter}},
      {"copy down and right of the page", 5, 5, Keys{mark(10, 8, 'C'), Repeat(Right, 30), Repeat(Down, 5), Enter}, 9,
       21},
      {"centre the text", 3, 2, Keys{mark(40, 12, 'T'), Ch('C')}},
      {"text to the left", 3, 2, Keys{mark(40, 12, 'T'), Ch('L')}},
      {"text to the right", 3, 2, Keys{mark(40, 12, 'T'), Ch('R')}},
      {"text reversed to the left", 3, 2, Keys{mark(40, 12, 'T'), Ch('E')}},
      {"text reversed to the right", 3, 2, Keys{mark(40, 12, 'T'), Ch('I')}},
  };
}

class MovedOwnColorsTest : public BlockTest {};

// On a page wider and taller than the view, so that the rows and columns a
// command moves past the view's edges are checked too.
TEST_F(MovedOwnColorsTest, EachCommandMovesTheOwnColoursWithTheCellsAndUndoGivesThemBack) {
  for (const MoveCase& c : MoveCases()) {
    SCOPED_TRACE(c.name);
    Restart();
    SetPageWidth(Page, 130);
    SetPageHeight(Page, 40);
    PaintWholePage();
    SetViewTop(c.viewTop);
    SetViewLeft(c.viewLeft);
    RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
    EditorState.cursorColumn = static_cast<uint8_t>(c.column);
    EditorState.cursorRow = static_cast<uint8_t>(c.row);
    const PageGrid before = Page;
    Run(c.keys);
    ASSERT_NE(Page.cells, before.cells) << "the command moved nothing";
    EXPECT_TRUE(OwnColorsFollowTheirCells());
    EXPECT_TRUE(ScreenShowsPage());
    const PageGrid moved = Page;
    Run(Keys{Alt('U')});
    EXPECT_EQ(Page.cells, before.cells);
    EXPECT_EQ(Page.rgbCells, before.rgbCells);
    Run(Keys{Alt('R')});
    EXPECT_EQ(Page.cells, moved.cells);
    EXPECT_EQ(Page.rgbCells, moved.rgbCells);
  }
}

// Fill's "Use" takes the colours of the block's first cell, and Replace's
// "Character" keeps each cell's: their own colours come with them.
TEST_F(MovedOwnColorsTest, ColoursTakenFromACellBringItsOwnColours) {
  PaintWholePage();
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  EditorState.cursorColumn = 16;
  EditorState.cursorRow = 4;
  const PageGrid before = Page;
  Run(Keys{MarkKeys(16, 4, 25, 6, 'F'), Ch('U')});
  const CellRgb first = OwnColorsOf(before, 16, 4);
  ASSERT_TRUE(first.fore.has_value());
  for (int r = 4; r <= 6; ++r)
    for (int c = 16; c <= 25; ++c) EXPECT_EQ(OwnColorsOf(Page, c, r), first) << c << "," << r;

  EditorState.cursorColumn = 31;
  Run(Keys{MarkKeys(31, 4, 40, 6, 'R'), Ch('C'), Ch('*')});
  for (int r = 4; r <= 6; ++r)
    for (int c = 31; c <= 40; ++c) {
      EXPECT_EQ(Page.At(c, r).character, '*');
      EXPECT_EQ(OwnColorsOf(Page, c, r), OwnColorsOf(before, c, r)) << c << "," << r;
    }
  EXPECT_TRUE(ScreenShowsPage());
}

}  // namespace
}  // namespace tintbox::testing
