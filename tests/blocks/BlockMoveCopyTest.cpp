// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/BlockTest.h"

namespace tintbox::testing {
namespace {

class BlockMoveCopyTest : public BlockTest {
 protected:
  // Rows 3..5 hold "ABCDEFGH", "IJKLMNOP" and "QRSTUVWX" from column 5, each
  // row in its own colours.
  static void PaintLetters() {
    Paint(5, 3, "ABCDEFGH", 14, 4);
    Paint(5, 4, "IJKLMNOP", 10, 6);
    Paint(5, 5, "QRSTUVWX", 15, 2);
  }
  void ExpectClean() {
    EXPECT_EQ(BlueCells(), "none");
    EXPECT_TRUE(ScreenShowsPage());
    EXPECT_TRUE(StatusLineWhole());
  }
};

TEST_F(BlockMoveCopyTest, EnterAtOnceLeavesThePageAsItWas) {
  for (char command : {'c', 'm'}) {
    SetUp();
    PaintLetters();
    const PageGrid before = Page;
    Run(Keys{MarkKeys(6, 3, 8, 5, command), Enter});
    EXPECT_TRUE(SamePage(Page, before)) << command;
    ExpectClean();
  }
}

TEST_F(BlockMoveCopyTest, MoveOneColumnRightLeavesABlankColumn) {
  PaintLetters();
  Run(Keys{MarkKeys(6, 3, 8, 4, 'M'), Right, Enter});
  EXPECT_EQ(PageText(5, 3, 8), "A BCDFGH");
  EXPECT_EQ(PageText(5, 4, 8), "I JKLNOP");
  EXPECT_EQ(PageText(5, 5, 8), "QRSTUVWX");
  EXPECT_TRUE(IsBlankCell(Page(6, 3)));
  EXPECT_TRUE(IsBlankCell(Page(6, 4)));
  EXPECT_EQ(Page(7, 4).fore, 10);  // the moved cells keep their colours
  EXPECT_EQ(Page(7, 4).back, 6);
  EXPECT_EQ(EditorState.cursorColumn, 7);
  EXPECT_EQ(EditorState.cursorRow, 3);
  ExpectClean();
}

TEST_F(BlockMoveCopyTest, CopyOneColumnRightKeepsTheOldLeftColumn) {
  PaintLetters();
  Run(Keys{MarkKeys(6, 3, 8, 4, 'c'), Right, Enter});
  EXPECT_EQ(PageText(5, 3, 8), "ABBCDFGH");
  EXPECT_EQ(PageText(5, 4, 8), "IJJKLNOP");
  EXPECT_EQ(Page(6, 3).fore, 14);
  ExpectClean();
}

// On a tall page the block is marked, copied and dropped on the rows the
// screen shows, and the rows out of view are left alone.
TEST_F(BlockMoveCopyTest, OnATallPageTheBlockWorksOnTheRowsInView) {
  SetPageHeight(Page, 100);
  for (int r = 1; r <= 100; ++r) SetPageCell(1, static_cast<uint16_t>(r), 7, 0, static_cast<uint8_t>(' ' + r));
  SetViewTop(41);
  RepaintCells(1, 1, 80, 24, 'N');
  PaintLetters();  // page rows 43..45
  const PageGrid before = Page;
  Run(Keys{MarkKeys(6, 3, 8, 4, 'c'), Right, Enter});
  EXPECT_EQ(PageText(5, 3, 8), "ABBCDFGH");
  EXPECT_EQ(Page.At(7, 43).character, 'B');
  EXPECT_EQ(Page.At(6, 44).character, 'J');
  for (int r = 1; r <= 100; ++r) {
    if (r == 43 || r == 44) continue;
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(Page.At(c, r).character, before.At(c, r).character) << c << "," << r;
  }
  EXPECT_EQ(Page.viewTop, 41);
  ExpectClean();
}

struct OverlapCase {
  const char* name;
  char command;
  Keys moves;
  const char* rows[4];  // columns 5..12 of rows 3..6
};

TEST_F(BlockMoveCopyTest, OverlappingDestinationsReadTheUntouchedSource) {
  const OverlapCase cases[] = {
      {"move down right", 'm', Keys{Down, Right}, {"ABCDEFGH", "I  LMNOP", "Q JKUVWX", "  RS    "}},
      {"copy down right", 'c', Keys{Right, Down}, {"ABCDEFGH", "IJKLMNOP", "QRJKUVWX", "  RS    "}},
      {"move up left", 'm', Keys{Left, Up}, {"JKCDEFGH", "RS LMNOP", "Q  TUVWX", "        "}},
      {"copy left", 'c', Keys{Left}, {"ABCDEFGH", "JKKLMNOP", "RSSTUVWX", "        "}},
  };
  for (const OverlapCase& c : cases) {
    SetUp();
    PaintLetters();
    Run(Keys{MarkKeys(6, 4, 7, 5, c.command), c.moves, Enter});
    for (int r = 0; r < 4; ++r) EXPECT_EQ(PageText(5, 3 + r, 8), c.rows[r]) << c.name << " row " << 3 + r;
    ExpectClean();
  }
}

TEST_F(BlockMoveCopyTest, TheOutlineStaysOnTheScreenAndBlockedKeysAreSilent) {
  // A full-screen block cannot move at all.
  for (int r = 1; r <= 24; ++r) Paint(1, r, std::string(80, static_cast<char>('a' + r)));
  const PageGrid full = Page;
  Run(Keys{MarkKeys(1, 1, 80, 24, 'm'), Up, Down, Left, Right, Enter});
  EXPECT_TRUE(SamePage(Page, full));
  EXPECT_TRUE(device.tones.empty());
  EXPECT_EQ(EditorState.cursorColumn, 1);
  EXPECT_EQ(EditorState.cursorRow, 1);
  ExpectClean();

  // A 2 x 2 block driven far past the bottom right lands on columns 79..80 of rows 23..24.
  SetUp();
  Paint(1, 1, "ab", 12, 0);
  Paint(1, 2, "cd", 12, 0);
  Run(Keys{MarkKeys(1, 1, 2, 2, 'c'), Repeat(Right, 90), Repeat(Down, 30), Enter});
  EXPECT_EQ(PageText(79, 23, 2), "ab");
  EXPECT_EQ(PageText(79, 24, 2), "cd");
  EXPECT_EQ(Page(79, 24).fore, 12);
  EXPECT_TRUE(IsBlankCell(Page(81, 24)));
  EXPECT_TRUE(IsBlankCell(Page(80, 25)));
  EXPECT_EQ(EditorState.cursorColumn, 79);
  EXPECT_EQ(EditorState.cursorRow, 23);
  EXPECT_TRUE(device.tones.empty());
  ExpectClean();

  // And back to the top left edge with Move.
  SetUp();
  Paint(79, 23, "ab");
  Paint(79, 24, "cd");
  Run(Keys{MarkKeys(79, 23, 80, 24, 'm'), Repeat(Left, 90), Repeat(Up, 30), Enter});
  EXPECT_EQ(PageText(1, 1, 2), "ab");
  EXPECT_EQ(PageText(1, 2, 2), "cd");
  EXPECT_EQ(PageText(79, 23, 2), "  ");
  ExpectClean();
}

TEST_F(BlockMoveCopyTest, TheHighlightTravelsWithTheOutlineAndTheCursorFollows) {
  PaintLetters();
  Run(Keys{MarkKeys(6, 3, 7, 4, 'c'), Right, Right, Down});
  EXPECT_EQ(BlueCells(), "8,4 9,4 8,5 9,5");
  EXPECT_EQ(EditorState.cursorColumn, 8);
  EXPECT_EQ(EditorState.cursorRow, 4);
  EXPECT_EQ(ScreenText(3, 25, 7), "( 8, 4)");
  EXPECT_EQ(Console.screen.cursorX + 1, 8);
  EXPECT_EQ(Console.screen.cursorY + 1, 4);
  // The outline shows the cells under it, not the block.
  EXPECT_EQ(ScreenText(8, 4, 2), "LM");
  EXPECT_TRUE(device.tones.empty());
}

TEST_F(BlockMoveCopyTest, EscAfterMovingKeepsThePageButNotTheCursor) {
  for (char command : {'c', 'm'}) {
    SetUp();
    PaintLetters();
    const PageGrid before = Page;
    Run(Keys{MarkKeys(6, 3, 7, 4, command), Right, Down, Down, Ext(scan::AltRightBracket)});
    EXPECT_TRUE(SamePage(Page, before)) << command;
    EXPECT_EQ(EditorState.cursorColumn, 7) << command;
    EXPECT_EQ(EditorState.cursorRow, 5) << command;
    EXPECT_EQ(ScreenText(3, 25, 7), "( 7, 5)") << command;
    ExpectClean();
  }
}

TEST_F(BlockMoveCopyTest, EraseBlanksOnlyTheBlock) {
  PaintLetters();
  Run(Keys{MarkKeys(7, 4, 7, 4, 'e')});
  EXPECT_EQ(PageText(5, 4, 8), "IJ LMNOP");
  EXPECT_TRUE(IsBlankCell(Page(7, 4)));
  EXPECT_EQ(PageText(5, 3, 8), "ABCDEFGH");
  ExpectClean();

  SetUp();
  PaintLetters();
  Run(Keys{MarkKeys(6, 3, 11, 5, 'E')});
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(PageText(5, r, 8), std::string(1, "AIQ"[r - 3]) + "      " + "HPX"[r - 3]);
  EXPECT_TRUE(IsBlankCell(Page(11, 5)));
  ExpectClean();
}

TEST_F(BlockMoveCopyTest, DeleteClosesEachRowOfTheBlock) {
  PaintLetters();
  Paint(78, 4, "yz", 13, 5);
  Run(Keys{MarkKeys(7, 4, 8, 5, 'd')});
  EXPECT_EQ(PageText(5, 3, 8), "ABCDEFGH");
  EXPECT_EQ(PageText(5, 4, 8), "IJMNOP  ");
  EXPECT_EQ(PageText(5, 5, 8), "QRUVWX  ");
  EXPECT_EQ(Page(7, 4).fore, 10);  // shifted cells keep their colours
  EXPECT_EQ(PageText(76, 4, 5), "yz   ");
  EXPECT_EQ(Page(76, 4).fore, 13);
  EXPECT_TRUE(IsBlankCell(Page(79, 4)));
  EXPECT_TRUE(IsBlankCell(Page(80, 4)));
  EXPECT_EQ(EditorState.cursorColumn, 7);
  EXPECT_EQ(EditorState.cursorRow, 4);
  ExpectClean();
}

TEST_F(BlockMoveCopyTest, DeleteEndingInColumn80BlanksTheBlock) {
  for (int r = 1; r <= 24; ++r) Paint(1, r, std::string(80, '#'), 14, 4);
  Run(Keys{MarkKeys(77, 1, 80, 2, 'D')});
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(PageText(75, r, 6), "##    ");
    for (int c = 77; c <= 80; ++c) EXPECT_TRUE(IsBlankCell(Page(c, r)));
  }
  EXPECT_EQ(PageText(75, 3, 6), "######");
  EXPECT_TRUE(IsBlankCell(Page(81, 1)));
  ExpectClean();
}

}  // namespace
}  // namespace tintbox::testing
