// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/PageView.h"

#include "console/Console.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class PageTest : public EditorTest {};

TEST_F(PageTest, ClearPageBlanksEveryCellIncludingColumn81AndRow25) {
  for (int c = 1; c <= PageColumns; ++c)
    for (int r = 1; r <= PageRows; ++r) Page(c, r) = Cell{14, 4, 'x'};
  const ScreenImage before = Console.screen;
  ClearPage();
  for (int c = 1; c <= PageColumns; ++c)
    for (int r = 1; r <= PageRows; ++r) {
      const Cell& cell = Page(c, r);
      ASSERT_TRUE(IsBlankCell(cell)) << c << "," << r;
    }
  EXPECT_EQ(Console.screen.cells, before.cells);  // draws nothing
}

TEST_F(PageTest, SetCellStoresWithoutDrawing) {
  SetCell(80, 24, 13, 5, 0x03);
  const Cell& cell = Page(80, 24);
  EXPECT_EQ(cell.fore, 13);
  EXPECT_EQ(cell.back, 5);
  EXPECT_EQ(cell.character, 0x03);
  EXPECT_EQ(ScreenChar(80, 24), ' ');
}

TEST_F(PageTest, RepaintCellsWithAnEmptyRangeDrawsNothing) {
  for (int c = 1; c <= 80; ++c)
    for (int r = 1; r <= 24; ++r) SetCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r), 14, 4, '#');
  const int ranges[][4] = {{5, 5, 4, 5}, {5, 5, 5, 4}, {10, 3, 2, 8}, {80, 24, 1, 1}};
  for (const auto& range : ranges) {
    for (char mode : {'N', 'B'}) RepaintCells(range[0], range[1], range[2], range[3], mode);
  }
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(ScreenText(1, r, 80), std::string(80, ' ')) << "row " << r;
}

struct RepaintCase {
  const char* what;
  char mode;
  uint8_t fore, back;
  uint8_t shownAttr;
};

TEST_F(PageTest, RepaintCellsDrawsInTheCellsColoursOrTheBlockHighlight) {
  const RepaintCase cases[] = {
      {"normal", 'N', 14, 4, Attr(14, 4)},
      {"normal Blue", 'N', 1, 0, Attr(1, 0)},
      {"block keeps the fore on Blue", 'B', 14, 4, Attr(14, 1)},
      {"block shows Blue as Darkgray", 'B', 1, 0, Attr(8, 1)},
      {"block shows Blue on Red as Darkgray", 'B', 1, 4, Attr(8, 1)},
      {"another mode keeps the console colours", 'X', 14, 4, Attr(2, 6)},
  };
  for (const RepaintCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    SetCell(30, 10, c.fore, c.back, 'a');
    SetCell(31, 10, c.fore, c.back, 'b');
    SetCell(30, 11, c.fore, c.back, 'c');
    SetCell(31, 11, c.fore, c.back, 'd');
    SetForeground(2);
    SetBackground(6);
    RepaintCells(30, 10, 31, 11, c.mode);
    EXPECT_EQ(ScreenText(30, 10, 2), "ab");
    EXPECT_EQ(ScreenText(30, 11, 2), "cd");
    for (auto [column, row] : {std::pair{30, 10}, {31, 10}, {30, 11}, {31, 11}})
      EXPECT_EQ(ScreenAttr(column, row), c.shownAttr);
    EXPECT_EQ(ScreenChar(32, 10), ' ');
    EXPECT_EQ(ScreenChar(30, 12), ' ');
  }
}

TEST_F(PageTest, ResettingTheEditingStateTurnsInsertModeBackOn) {
  EditorState.insertMode = false;
  EditorState.cursorColumn = 3;
  EditorState.fileName = "CAT.HTC";
  SetCursorShape(CursorOverwrite);
  device.typematic.clear();
  ResetEditorState();
  EXPECT_TRUE(EditorState.insertMode);
  EXPECT_EQ(Console.screen.cursorShape, CursorInsert);
  EXPECT_EQ(EditorState.cursorColumn, 40);
  EXPECT_EQ(EditorState.cursorRow, 12);
  EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
  EXPECT_EQ(EditorState.charSetChars[0], 0xDA);
  EXPECT_EQ(EditorState.charSetChars[9], 0xC2);
  ASSERT_EQ(device.typematic.size(), 1u);
  EXPECT_EQ(device.typematic[0], 0x00);
}

}  // namespace
}  // namespace tintbox::testing
