// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/BlockTest.h"

namespace tintbox::testing {
namespace {

class BlockTextStylesTest : public BlockTest {
 protected:
  void ExpectClean() {
    EXPECT_EQ(BlueCells(), "none");
    EXPECT_TRUE(ScreenShowsPage());
    EXPECT_TRUE(StatusLineWhole());
  }
};

struct FrameCase {
  const char* name;
  int col1, row1, col2, row2;
  Keys style;
  const char* rows[3];  // columns col1 - 1 .. col1 + 3 of rows row1 .. row1 + 2
};

TEST_F(BlockTextStylesTest, FramesDrawOnTheBorderInTheCurrentColours) {
  const FrameCase cases[] = {
      {"outline 1x1", 10, 5, 10, 5, Keys{Ch('O')}, {".\xB3...", ".....", "....."}},
      {"box 1x1", 10, 5, 10, 5, Keys{Ch('b')}, {".\xDB...", ".....", "....."}},
      {"outline one row", 10, 5, 13, 5, Keys{Ch('o')}, {".\xC0\xC4\xC4\xD9", ".....", "....."}},
      {"outline one column", 10, 5, 10, 7, Keys{Ch('O')}, {".\xB3...", ".\xB3...", ".\xB3..."}},
      {"outline 2x2", 10, 5, 11, 6, Keys{Ch('O')}, {".\xDA\xBF..", ".\xC0\xD9..", "....."}},
      {"outline 3x3", 10, 5, 12, 7, Keys{Ch('O')}, {".\xDA\xC4\xBF.", ".\xB3.\xB3.", ".\xC0\xC4\xD9."}},
      {"box 3x3", 10, 5, 12, 7, Keys{Ch('B')}, {".\xDB\xDB\xDB.", ".\xDB.\xDB.", ".\xDB\xDB\xDB."}},
      {"End chooses outline", 10, 5, 11, 6, Keys{End}, {".\xDA\xBF..", ".\xC0\xD9..", "....."}},
      {"F8 chooses box", 10, 5, 11, 6, Keys{F(8)}, {".\xDB\xDB..", ".\xDB\xDB..", "....."}},
  };
  for (const FrameCase& c : cases) {
    SetUp();
    for (int r = 4; r <= 8; ++r) Paint(8, r, ".......", 2, 0);
    EditorState.foreColor = 14;
    EditorState.backColor = 4;
    Run(Keys{MarkKeys(c.col1, c.row1, c.col2, c.row2, 't'), Ch('x'), Ch(0), c.style});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PageText(c.col1 - 1, c.row1 + i, 5), c.rows[i]) << c.name << " row " << i;
    EXPECT_EQ(PageText(8, 4, 7), ".......") << c.name;
    for (int r = c.row1; r <= c.row2; ++r)
      for (int col = c.col1; col <= c.col2; ++col) {
        bool border = r == c.row1 || r == c.row2 || col == c.col1 || col == c.col2;
        EXPECT_EQ(Page(col, r).fore, border ? 14 : 2) << c.name;
        EXPECT_EQ(Page(col, r).back, border ? 4 : 0) << c.name;
      }
    ExpectClean();
  }
}

struct AlignCase {
  const char* name;
  int col1, col2;
  const char* before;  // columns 1..12 of row 10
  Keys style;
  const char* after;
};

TEST_F(BlockTextStylesTest, EachStyleRealignsTheTextOfARow) {
  const AlignCase cases[] = {
      {"center four in 1..10", 1, 10, "ABCD        ", Keys{Ch('c')}, "   ABCD     "},
      {"center three in 1..10", 1, 10, "       ABC  ", Keys{Ch('C')}, "   ABC      "},
      {"center four in 1..9", 1, 9, " ABCD       ", Keys{Ch('c')}, "   ABCD     "},
      {"left", 1, 8, "   A B  x   ", Keys{Ch('l')}, "A B     x   "},
      {"left reversed", 1, 8, " AB  D  x   ", Keys{Ch('e')}, "D  BA   x   "},
      {"right", 3, 8, "z  A B  x   ", Keys{Ch('R')}, "z    A Bx   "},
      {"right reversed", 3, 8, "z  AB    x  ", Keys{Ch('i')}, "z     BA x  "},
      {"right of a single character in col1", 3, 8, "  Q         ", Keys{Ch('r')}, "       Q    "},
      {"left of a single character in col2", 3, 8, "       Q    ", Keys{Ch('L')}, "  Q         "},
      {"full width left", 2, 5, "xABCDx      ", Keys{Ch('l')}, "xABCDx      "},
      {"full width right", 2, 5, "xABCDx      ", Keys{Ch('r')}, "xABCDx      "},
      {"full width center", 2, 5, "xABCDx      ", Keys{Ch('c')}, "xABCDx      "},
      {"full width left reversed", 2, 5, "xABCDx      ", Keys{Ch('E')}, "xDCBAx      "},
      {"full width right reversed", 2, 5, "xABCDx      ", Keys{Ch('I')}, "xDCBAx      "},
      {"Ins chooses right", 1, 8, "AB          ", Keys{Ins}, "      AB    "},
      {"PgUp chooses right reversed", 1, 8, "AB          ", Keys{PgUp}, "      BA    "},
      {"F9 chooses center", 1, 8, "AB          ", Keys{F(9)}, "   AB       "},
  };
  for (const AlignCase& c : cases) {
    SetUp();
    Paint(1, 10, c.before);
    Run(Keys{MarkKeys(c.col1, 10, c.col2, 10, 't'), c.style});
    EXPECT_EQ(PageText(1, 10, 12), c.after) << c.name;
    ExpectClean();
  }
}

TEST_F(BlockTextStylesTest, CellsKeepTheirColoursAndSpacesAroundTheTextTurnBlank) {
  Paint(1, 10, "  ", 12, 5);  // coloured leading spaces
  Paint(3, 10, "A", 14, 4);
  Paint(4, 10, " ", 11, 3);   // a space inside the text keeps its colours
  Paint(5, 10, "B", 10, 2);
  Paint(6, 10, "  ", 13, 6);  // coloured trailing spaces
  Run(Keys{MarkKeys(1, 10, 8, 10, 't'), Ch('E')});
  EXPECT_EQ(PageText(1, 10, 8), "B A     ");
  EXPECT_EQ(Page(1, 10).fore, 10);
  EXPECT_EQ(Page(1, 10).back, 2);
  EXPECT_EQ(Page(2, 10).fore, 11);
  EXPECT_EQ(Page(2, 10).back, 3);
  EXPECT_EQ(Page(3, 10).fore, 14);
  for (int c = 4; c <= 8; ++c) EXPECT_TRUE(IsBlankCell(Page(c, 10))) << c;
  ExpectClean();
}

TEST_F(BlockTextStylesTest, ARowOfOnlySpacesIsNotEvenRecoloured) {
  Paint(1, 10, "    AB  ", 7, 0);
  Paint(1, 11, "        ", 14, 4);
  Paint(1, 12, "CD      ", 7, 0);
  for (char style : {'C', 'L', 'E', 'R', 'I'}) {
    Run(Keys{MarkKeys(1, 10, 8, 12, 't'), Ch(static_cast<uint8_t>(style))});
    for (int c = 1; c <= 8; ++c) {
      EXPECT_EQ(Page(c, 11).fore, 14) << style;
      EXPECT_EQ(Page(c, 11).back, 4) << style;
    }
    ExpectClean();
  }
  // Left Rev. turned the texts round and Right Rev. turned them back.
  EXPECT_EQ(PageText(1, 10, 8), "      AB");
  EXPECT_EQ(PageText(1, 12, 8), "      CD");
}

TEST_F(BlockTextStylesTest, AlignmentWorksRowByRowOverSeveralRows) {
  Paint(1, 3, "one       ");
  Paint(1, 4, "      two ");
  Paint(1, 5, "  three   ");
  Run(Keys{MarkKeys(1, 3, 10, 5, 't'), Ch('r')});
  EXPECT_EQ(PageText(1, 3, 10), "       one");
  EXPECT_EQ(PageText(1, 4, 10), "       two");
  EXPECT_EQ(PageText(1, 5, 10), "     three");
  EXPECT_EQ(EditorState.cursorColumn, 1);
  EXPECT_EQ(EditorState.cursorRow, 3);
  EXPECT_EQ(Console.screen.cursorShape, CursorInsert);
  ExpectClean();
}

}  // namespace
}  // namespace tintbox::testing
