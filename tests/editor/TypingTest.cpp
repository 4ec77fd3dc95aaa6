// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/Typing.h"

#include <string>
#include <vector>

#include "console/Console.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

constexpr int Row = 5;

class TypingTest : public EditorTest {
 protected:
  // Row 5 holds "A".."Z" repeated over columns 1..80, each column in a
  // colour of its own, on the page and on the screen.
  static void FillRow() {
    for (int c = 1; c <= 80; ++c) {
      SetCell(static_cast<uint8_t>(c), Row, Fore(c), Back(c), Letter(c));
      DrawCell(c, Row);
    }
  }
  static uint8_t Letter(int column) { return static_cast<uint8_t>('A' + (column - 1) % 26); }
  static uint8_t Fore(int column) { return static_cast<uint8_t>(1 + column % 15); }
  static uint8_t Back(int column) { return static_cast<uint8_t>(column % 8); }

  // Expects page column `column` to hold what column `from` held at first
  // (0 for a blank cell), and the screen to show the same.
  static void ExpectColumnFrom(int column, int from) {
    SCOPED_TRACE(::testing::Message() << "column " << column << " from " << from);
    const Cell& cell = Page(column, Row);
    if (from == 0) {
      EXPECT_TRUE(IsBlankCell(cell));
    } else {
      EXPECT_EQ(cell.character, Letter(from));
      EXPECT_EQ(cell.fore, Fore(from));
      EXPECT_EQ(cell.back, Back(from));
    }
    EXPECT_EQ(ScreenChar(column, Row), cell.character);
    EXPECT_EQ(ScreenAttr(column, Row), Attr(cell.fore, cell.back));
  }
  void PlaceCursor(int column) {
    EditorState.cursorColumn = static_cast<uint8_t>(column);
    EditorState.cursorRow = Row;
  }
};

struct TypeCase {
  const char* what;
  bool insert;
  int column;
  int shiftFrom;  // first column that moves one right (insert), or 0
  int toColumn;
};

TEST_F(TypingTest, TypingOverwritesOrInsertsInTheCurrentColours) {
  const TypeCase cases[] = {
      {"overwrite on column 1", false, 1, 0, 2},
      {"overwrite on column 80", false, 80, 0, 80},
      {"insert on column 1 pushes the row right", true, 1, 1, 2},
      {"insert in the middle", true, 40, 40, 41},
      {"insert on column 80 shifts nothing", true, 80, 0, 80},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    FillRow();
    EditorState.insertMode = c.insert;
    EditorState.foreColor = 14;
    EditorState.backColor = 1;
    PlaceCursor(c.column);
    TypeCharacter('*');
    EXPECT_EQ(Page(c.column, Row).character, '*');
    EXPECT_EQ(Page(c.column, Row).fore, 14);
    EXPECT_EQ(Page(c.column, Row).back, 1);
    EXPECT_EQ(ScreenChar(c.column, Row), '*');
    EXPECT_EQ(ScreenAttr(c.column, Row), Attr(14, 1));
    for (int col = 1; col <= 80; ++col) {
      if (col == c.column) continue;
      bool shifted = c.shiftFrom != 0 && col > c.shiftFrom;
      ExpectColumnFrom(col, shifted ? col - 1 : col);
    }
    EXPECT_EQ(EditorState.cursorColumn, c.toColumn);
    EXPECT_EQ(EditorState.cursorRow, Row);
    EXPECT_EQ(ScreenText(1, Row + 1, 80), std::string(80, ' '));
    if (c.insert) {
      EXPECT_EQ(Console.screen.cursorShape, CursorInsert);
    }
  }
}

TEST_F(TypingTest, OverwritingColumn80AgainAndAgainKeepsTheCursorThere) {
  FillRow();
  EditorState.insertMode = false;
  PlaceCursor(80);
  for (uint8_t ch : {'x', 'y', 'z'}) TypeCharacter(ch);
  EXPECT_EQ(Page(80, Row).character, 'z');
  EXPECT_EQ(ScreenChar(80, Row), 'z');
  ExpectColumnFrom(79, 79);
  EXPECT_EQ(EditorState.cursorColumn, 80);
}

struct DeleteCase {
  const char* what;
  bool backspace;  // else Del
  int column;
  int firstPulled;  // first column that takes the cell right of it, or 0
  int toColumn;
};

TEST_F(TypingTest, BackspaceAndDelPullTheRestOfTheRowLeftInEitherMode) {
  const DeleteCase cases[] = {
      {"Backspace in the middle", true, 40, 39, 39},
      {"Backspace on column 80", true, 80, 79, 79},
      {"Backspace on column 2", true, 2, 1, 1},
      {"Del in the middle", false, 40, 40, 40},
      {"Del on column 1", false, 1, 1, 1},
      {"Del on column 80", false, 80, 80, 80},
  };
  for (bool insert : {true, false}) {
    for (const DeleteCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << (insert ? ", insert" : ", overwrite"));
      Restart();
      FillRow();
      EditorState.insertMode = insert;
      PlaceCursor(c.column);
      if (c.backspace) {
        DeleteLeft(EditorState.cursorColumn, EditorState.cursorRow);
      } else {
        DeleteCharacter(EditorState.cursorColumn, EditorState.cursorRow);
      }
      for (int col = 1; col < c.firstPulled; ++col) ExpectColumnFrom(col, col);
      for (int col = c.firstPulled; col < 80; ++col) ExpectColumnFrom(col, col + 1);
      ExpectColumnFrom(80, 0);
      EXPECT_EQ(EditorState.cursorColumn, c.toColumn);
      EXPECT_EQ(WhereX(), c.toColumn);
      EXPECT_TRUE(device.tones.empty());
      EXPECT_EQ(Console.screen.cursorShape, insert ? CursorInsert : CursorOverwrite);
    }
  }
}

TEST_F(TypingTest, BackspaceOnColumn1BeepsAndChangesNothing) {
  for (bool insert : {true, false}) {
    SCOPED_TRACE(insert ? "insert" : "overwrite");
    Restart();
    FillRow();
    EditorState.insertMode = insert;
    PlaceCursor(1);
    const ScreenImage before = Console.screen;
    DeleteLeft(1, Row);
    for (int col = 1; col <= 80; ++col) ExpectColumnFrom(col, col);
    EXPECT_EQ(Console.screen.cells, before.cells);
    EXPECT_EQ(EditorState.cursorColumn, 1);
    ASSERT_EQ(device.tones.size(), 1u);
    EXPECT_EQ(device.tones[0].hz, 1000u);
    EXPECT_EQ(device.tones[0].ms, 10u);
  }
}

TEST_F(TypingTest, DelOnAnEmptyRowChangesNothingVisible) {
  PlaceCursor(1);
  DeleteCharacter(1, Row);
  for (int col = 1; col <= 80; ++col) ExpectColumnFrom(col, 0);
  EXPECT_EQ(ScreenText(1, Row, 80), std::string(80, ' '));
}

// A row mostly blank: a shift still reaches its last used cell, a letter on
// the page's last column or a blank cell of 24-bit colours past the view.
TEST_F(TypingTest, AShiftReachesTheRowsLastUsedCellPastTheView) {
  struct ShiftCase {
    const char* what;
    bool letterAtEdge;  // a letter on column 130 besides the coloured blank on 100
    Keys keys;          // typed in insert mode at column 3
    int shift;          // how far the row's cells move
  };
  const ShiftCase cases[] = {
      {"insert", true, Keys{Ch('q')}, 1},       {"insert", false, Keys{Ch('q')}, 1},
      {"backspace", true, Keys{Backspace}, -1}, {"backspace", false, Keys{Backspace}, -1},
      {"delete", true, Keys{Del}, -1},          {"delete", false, Keys{Del}, -1},
  };
  const CellRgb own{RgbColor{1, 2, 3}, RgbColor{4, 5, 6}};
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.what << (c.letterAtEdge ? ", a letter on the edge" : ""));
    Restart();
    SetPageWidth(Page, 130);
    EditorState.insertMode = true;
    SetPageCell(100, Row, BlankCell, own);
    if (c.letterAtEdge) SetPageCell(130, Row, 14, 1, 'Z');
    PlaceCursor(3);
    Run(c.keys);
    EXPECT_EQ(CellRgbAt(Page, 100, Row), nullptr);
    ASSERT_NE(CellRgbAt(Page, 100 + c.shift, Row), nullptr);
    EXPECT_EQ(*CellRgbAt(Page, 100 + c.shift, Row), own);
    // Pushed past the page's edge, the letter is gone; pulled, it is one left.
    if (c.letterAtEdge && c.shift < 0) {
      EXPECT_EQ(Page.At(129, Row).character, 'Z');
    }
    EXPECT_TRUE(IsBlankCell(Page.At(130, Row)));
  }
}

TEST_F(TypingTest, TheMainLoopKeysReachTheTypingCommands) {
  FillRow();
  PlaceCursor(10);
  Run(Keys{Backspace, Del, Ch('#')});  // insert mode is on after the reset
  ExpectColumnFrom(8, 8);
  EXPECT_EQ(Page(9, Row).character, '#');
  ExpectColumnFrom(10, 11);
  ExpectColumnFrom(80, 0);
  EXPECT_EQ(EditorState.cursorColumn, 10);
}

// A paste lays its lines out from the column where it began, one row down
// for each line break, and leaves out what would pass column 80 or row 24.
TEST_F(TypingTest, PastedLinesStartWhereThePasteBeganAndAreCutAtTheEdges) {
  struct PasteCase {
    const char* what;
    bool insert;
    int column, row;
    std::string text;
    std::vector<std::string> rows;  // what the rows from `row` on hold from `column` on afterwards
    int endColumn, endRow;
  };
  const PasteCase cases[] = {
      {"three lines", false, 10, 5, "ab\ncd\nef", {"ab ", "cd ", "ef "}, 12, 7},
      {"an empty line", false, 10, 5, "ab\n\ncd", {"ab", "  ", "cd"}, 12, 7},
      {"a line break first", false, 3, 5, "\nxy", {"  ", "xy"}, 5, 6},
      {"cut at column 80", false, 79, 5, "XYZ\nQRS", {"XY", "QR"}, 80, 6},
      {"cut at row 24", false, 1, 23, "A\nB\nC\nD", {"A ", "B "}, 2, 24},
      {"in insert mode", true, 79, 5, "XYZ\nQ", {"XY", "Q "}, 80, 6},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    StartEditing();
    EditorState.insertMode = c.insert;
    EditorState.cursorColumn = static_cast<uint8_t>(c.column);
    EditorState.cursorRow = static_cast<uint8_t>(c.row);
    Run(Pasted(c.text));
    for (size_t r = 0; r < c.rows.size(); ++r)
      for (size_t k = 0; k < c.rows[r].size(); ++k) {
        const int column = c.column + static_cast<int>(k), row = c.row + static_cast<int>(r);
        EXPECT_EQ(Page(column, row).character, static_cast<uint8_t>(c.rows[r][k])) << column << "," << row;
        EXPECT_EQ(ScreenChar(column, row), Page(column, row).character) << column << "," << row;
      }
    EXPECT_EQ(EditorState.cursorColumn, c.endColumn);
    EXPECT_EQ(EditorState.cursorRow, c.endRow);
  }
}

TEST_F(TypingTest, EachPasteKeepsItsOwnColumnAndTypedKeysActAgainAfterIt) {
  StartEditing();
  EditorState.cursorColumn = 5;
  EditorState.cursorRow = 2;
  // A paste, a typed Enter (one row down, the column kept), then a second paste.
  Run(Keys{Pasted("ab\nc"), Enter, Right, Pasted("de\nf")});
  EXPECT_EQ(Page(5, 2).character, 'a');
  EXPECT_EQ(Page(5, 3).character, 'c');
  EXPECT_EQ(Page(7, 4).character, 'd');
  EXPECT_EQ(Page(8, 4).character, 'e');
  EXPECT_EQ(Page(7, 5).character, 'f');
  EXPECT_EQ(EditorState.cursorColumn, 8);
  EXPECT_EQ(EditorState.cursorRow, 5);
}

TEST_F(TypingTest, OnATallPageAPasteGoesOnDownThePageToItsLastRow) {
  StartEditing();
  SetPageHeight(Page, 30);
  EditorState.cursorColumn = 10;
  EditorState.cursorRow = 23;
  Run(Keys{Pasted("a\nb\nc\nd\ne\nf\ng\nh\ni")});
  for (int r = 23; r <= 30; ++r) EXPECT_EQ(Page.At(10, r).character, 'a' + r - 23) << r;
  EXPECT_TRUE(IsBlankCell(Page.At(10, 31)));  // the row below the page: the last line is left out
  EXPECT_EQ(Page.height, 30);                 // the paste does not grow the page
  EXPECT_EQ(Page.viewTop, 7);
  EXPECT_EQ(EditorState.cursorRow, 24);
  EXPECT_EQ(ScreenChar(10, 24), 'h');
  EXPECT_EQ(ScreenChar(10, 17), 'a');
}

TEST_F(TypingTest, APasteInDrawModeTypesTextAndDrawsNoLine) {
  StartEditing();
  EditorState.cursorColumn = 10;
  EditorState.cursorRow = 10;
  Run(Keys{Alt('D'), Pasted("ab\ncd"), Alt('D')});
  EXPECT_EQ(Page(10, 10).character, 'a');
  EXPECT_EQ(Page(11, 10).character, 'b');
  EXPECT_EQ(Page(10, 11).character, 'c');
  EXPECT_EQ(Page(11, 11).character, 'd');
  EXPECT_TRUE(IsBlankCell(Page(12, 10))) << "the line break drew nothing";
  EXPECT_FALSE(EditorState.drawMode);
}

}  // namespace
}  // namespace tintbox::testing
