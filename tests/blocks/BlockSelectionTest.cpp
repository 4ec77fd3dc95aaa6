// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/BlockTest.h"

namespace tintbox::testing {
namespace {

class BlockSelectionTest : public BlockTest {};

std::string PromptText() {
  std::string text = ScreenText(14, 25, 67);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct PromptCase {
  const char* name;
  Keys keys;
  std::string text;
  uint8_t endFore;  // the colour the line's cleared end takes: the one current before the prompt
};

TEST_F(BlockSelectionTest, EveryStepShowsItsPromptFromColumn14) {
  const Keys mark = Keys{Alt('B'), Space, Space};
  const PromptCase cases[] = {
      {"first corner", Keys{Alt('B')}, "Move cursor to the upper left block and press [SPACE]-[ESC] quits", 15},
      {"second corner", Keys{Alt('B'), Space}, "Move cursor to the lower right block and press [SPACE]-[ESC] quits", 15},
      {"command line", mark, "Copy Move Fill Text Erase Delete Replace -[ESC] quits", 15},
      {"fill", Keys{mark, Ch('f')}, "Fore & Back  Use  Character  Random Character  or [ESC] quits", 11},
      {"fill character", Keys{mark, Ch('f'), Ch('c')}, "Enter character to use for block fill or [ESC] quits:", 11},
      {"replace", Keys{mark, Ch('r')}, "Fore & Back  Use  Character  or [ESC] quits", 11},
      {"replace character", Keys{mark, Ch('R'), Ch('C')}, "Enter character to use for block replace or [ESC] quits:", 11},
      {"copy", Keys{mark, Ch('c')}, "Move block to a position and press [ENTER] to copy   -[ESC] quits", 14},
      {"move", Keys{mark, Ch('M')}, "Move block to a position and press [ENTER] to move   -[ESC] quits", 14},
      {"text", Keys{mark, Ch('t')},
       "Outline\xB3" "Box\xB3" "Center\xB3" "Left\xB3" "Left Rev.\xB3" "Right\xB3" "Right Rev.\xB3 or [ESC] quits", 11},
  };
  for (const PromptCase& c : cases) {
    SetUp();
    // The one-cell block's cell: Copy and Move draw it highlighted just before their prompt.
    Paint(40, 12, "*", 14);
    Run(c.keys);
    EXPECT_EQ(PromptText(), c.text) << c.name;
    EXPECT_EQ(ScreenText(1, 25, 13), std::string("  (40,12)  \xB3 ")) << c.name << ": status line left of the prompt";
    EXPECT_EQ(ScreenAttr(14, 25), Attr(10, 1)) << c.name;  // every prompt opens in Lightgreen on Blue
    EXPECT_EQ(ScreenAttr(80, 25), Attr(c.endFore, 1)) << c.name;  // cleared on Blue to the end
  }
}

TEST_F(BlockSelectionTest, PromptsColourTheirHotLettersAndKeys) {
  Run(Keys{Alt('B'), Space, Space});
  EXPECT_EQ(ScreenAttr(14, 25), Attr(10, 1));  // C
  EXPECT_EQ(ScreenAttr(15, 25), Attr(11, 1));  // opy
  EXPECT_EQ(ScreenAttr(55, 25), Attr(3, 1));   // -
  EXPECT_EQ(ScreenAttr(56, 25), Attr(9, 1));   // [
  EXPECT_EQ(ScreenAttr(57, 25), Attr(15, 1));  // ESC

  SetUp();
  Run(Keys{Alt('B'), Space, Space, Ch('t')});
  // "Left Rev." shows its hot letter on the e, "Right Rev." on the i.
  EXPECT_EQ(ScreenText(38, 25, 3), "Lef");
  EXPECT_EQ(ScreenAttr(38, 25), Attr(11, 1));
  EXPECT_EQ(ScreenAttr(39, 25), Attr(10, 1));
  EXPECT_EQ(ScreenAttr(40, 25), Attr(11, 1));
  EXPECT_EQ(ScreenAttr(54, 25), Attr(11, 1));  // R
  EXPECT_EQ(ScreenAttr(55, 25), Attr(10, 1));  // i
}

TEST_F(BlockSelectionTest, SpaceTwiceMarksTheCellAtTheEditingCursor) {
  Paint(9, 5, "abc", 14, 4);
  Run(Keys{MarkKeys(10, 5, 10, 5, 'e')});
  EXPECT_EQ(PageText(9, 5, 3), "a c");
  EXPECT_TRUE(IsBlankCell(Page(10, 5)));
  EXPECT_EQ(Page(9, 5).fore, 14);
  EXPECT_EQ(Page(11, 5).back, 4);
  EXPECT_TRUE(ScreenShowsPage());
  EXPECT_TRUE(StatusLineWhole());
  EXPECT_EQ(EditorState.cursorColumn, 10);
  EXPECT_EQ(EditorState.cursorRow, 5);
}

struct BeepCase {
  const char* name;
  int column, row;  // editing cursor
  Keys keys;        // after Alt-B
  int beeps;
  int col1, row1, col2, row2;  // the block that Erase then blanks
};

TEST_F(BlockSelectionTest, RefusedCornerMovesBeepAndKeepTheBlockInside) {
  const BeepCase cases[] = {
      {"first corner at the top left", 1, 1, Keys{Up, Left, Space, Space}, 2, 1, 1, 1, 1},
      {"first corner at the bottom right", 80, 24, Keys{Down, Right, Space, Space}, 2, 80, 24, 80, 24},
      {"second corner below row 24", 10, 24, Keys{Space, Down, Right, Space}, 1, 10, 24, 11, 24},
      {"second corner past column 80", 80, 10, Keys{Space, Right, Down, Space}, 1, 80, 10, 80, 11},
      {"up and left on a one-cell block", 10, 10, Keys{Space, Up, Left, Space}, 2, 10, 10, 10, 10},
      {"up after down and down", 10, 10, Keys{Space, Down, Down, Up, Up, Up, Space}, 1, 10, 10, 10, 10},
      {"left at column 80 on two rows", 80, 3, Keys{Space, Down, Left, Space}, 1, 80, 3, 80, 4},
  };
  for (const BeepCase& c : cases) {
    SetUp();
    for (int r = 1; r <= 24; ++r) Paint(1, r, std::string(80, '#'));
    EditorState.cursorColumn = static_cast<uint8_t>(c.column);
    EditorState.cursorRow = static_cast<uint8_t>(c.row);
    Run(Keys{Alt('B'), c.keys, Ch('E')});
    ASSERT_EQ(device.tones.size(), static_cast<size_t>(c.beeps)) << c.name;
    for (const Tone& tone : device.tones) {
      EXPECT_EQ(tone.hz, 1000u) << c.name;
      EXPECT_EQ(tone.ms, 1u) << c.name;
    }
    int erased = 0;
    for (int r = 1; r <= 24; ++r)
      for (int col = 1; col <= 80; ++col) {
        bool inside = col >= c.col1 && col <= c.col2 && r >= c.row1 && r <= c.row2;
        EXPECT_EQ(Page(col, r).character, inside ? ' ' : '#') << c.name << " at " << col << "," << r;
        erased += Page(col, r).character == ' ';
      }
    EXPECT_EQ(erased, (c.col2 - c.col1 + 1) * (c.row2 - c.row1 + 1)) << c.name;
    EXPECT_TRUE(ScreenShowsPage()) << c.name;
  }
}

TEST_F(BlockSelectionTest, EndThenHomeGivesOneColumnAndPgDnThenPgUpOneRow) {
  auto fresh = [this](int column, int row, const Keys& keys) {
    SetUp();
    for (int r = 1; r <= 24; ++r) Paint(1, r, std::string(80, '#'));
    EditorState.cursorColumn = static_cast<uint8_t>(column);
    EditorState.cursorRow = static_cast<uint8_t>(row);
    Run(keys);
  };
  fresh(10, 5, Keys{Alt('B'), Space, Down, Down, End});
  EXPECT_EQ(ScreenAttr(10, 5), Attr(7, 1));
  EXPECT_EQ(ScreenAttr(80, 7), Attr(7, 1));
  EXPECT_EQ(ScreenAttr(9, 6), Attr(7, 0));
  EXPECT_EQ(ScreenAttr(50, 8), Attr(7, 0));
  fresh(10, 5, Keys{Alt('B'), Space, Down, Down, End, Home});
  EXPECT_EQ(BlueCells(), "10,5 10,6 10,7");
  fresh(10, 5, Keys{Alt('B'), Space, Down, Down, End, Home, Space, Ch('e')});
  EXPECT_EQ(PageText(9, 5, 3), "# #");
  EXPECT_EQ(PageText(9, 7, 3), "# #");
  EXPECT_EQ(PageText(9, 8, 3), "###");
  EXPECT_TRUE(ScreenShowsPage());

  fresh(78, 20, Keys{Alt('B'), Space, Right, PgDn});
  EXPECT_EQ(BlueCells(), "78,20 79,20 78,21 79,21 78,22 79,22 78,23 79,23 78,24 79,24");
  fresh(78, 20, Keys{Alt('B'), Space, Right, PgDn, PgUp});
  EXPECT_EQ(BlueCells(), "78,20 79,20");
  fresh(78, 20, Keys{Alt('B'), Space, Right, PgDn, PgUp, Space, Ch('e')});
  EXPECT_EQ(PageText(77, 20, 4), "#  #");
  EXPECT_EQ(PageText(77, 21, 4), "####");
  EXPECT_TRUE(ScreenShowsPage());
}

TEST_F(BlockSelectionTest, HighlightFollowsTheSecondCorner) {
  auto fresh = [this](const Keys& keys) {
    SetUp();
    Paint(10, 6, "BB", 1, 0);  // Blue characters highlight in Darkgray
    Paint(10, 5, "ww", 15, 0);
    EditorState.cursorColumn = 10;
    EditorState.cursorRow = 5;
    Run(Keys{Alt('B'), Space, keys});
  };
  fresh(Keys{Right, Down});
  EXPECT_EQ(BlueCells(), "10,5 11,5 10,6 11,6");
  EXPECT_EQ(ScreenAttr(10, 6), Attr(8, 1));
  EXPECT_EQ(ScreenAttr(11, 6), Attr(1, 1));  // the corner cell keeps its own fore
  EXPECT_EQ(ScreenAttr(11, 5), Attr(15, 1));
  EXPECT_EQ(Console.screen.cursorX + 1, 11);
  EXPECT_EQ(Console.screen.cursorY + 1, 6);

  fresh(Keys{Right, Down, Right, Left, Down, Up});
  EXPECT_EQ(BlueCells(), "10,5 11,5 10,6 11,6");
  EXPECT_EQ(ScreenAttr(12, 5), Attr(7, 0));
  EXPECT_EQ(ScreenAttr(10, 7), Attr(7, 0));
}

TEST_F(BlockSelectionTest, AltDActsAsSpaceAndAltBracketAsEsc) {
  Paint(40, 12, "xy");
  Run(Keys{Alt('B'), Alt('D'), Right, Alt('D'), Ch('e')});
  EXPECT_EQ(PageText(40, 12, 2), "  ");

  for (const Keys& keys : {Keys{Alt('B'), Ext(scan::AltRightBracket)},
                           Keys{Alt('B'), Space, Right, Ext(scan::AltRightBracket)}}) {
    SetUp();
    Paint(40, 12, "xy");
    Run(keys);
    EXPECT_EQ(PageText(40, 12, 2), "xy");
    EXPECT_TRUE(ScreenShowsPage());
    EXPECT_TRUE(StatusLineWhole());
  }
}

TEST_F(BlockSelectionTest, OtherKeysAtTheCommandLineKeepItWaiting) {
  Paint(40, 12, "xy");
  Run(Keys{Alt('B'), Space, Right, Space, F(1), Ch('L'), Ch('5'), Ext(0x12) /* Alt-E */, Ch(' ')});
  EXPECT_EQ(PageText(40, 12, 2), "xy");
  EXPECT_EQ(BlueCells(), "40,12 41,12");
  SetUp();
  Paint(40, 12, "xy");
  Run(Keys{Alt('B'), Space, Right, Space, F(1), Ch('L'), Ch('5'), Ext(0x12), Ch(' '), Ch('E')});
  EXPECT_EQ(PageText(40, 12, 2), "  ");
}

TEST_F(BlockSelectionTest, MarkingTakesASnapshotOfThePage) {
  Paint(1, 1, "old");
  PageSnapshot = PageGrid{};
  Run(Keys{Alt('B')});
  EXPECT_TRUE(SamePage(PageSnapshot, Page));
}

struct EscCase {
  const char* name;
  Keys afterMark;  // keys after the block 40..42 by 12..13 is marked
};

TEST_F(BlockSelectionTest, EscAtAnyStepLeavesThePageUnchangedAndUnhighlighted) {
  const EscCase cases[] = {
      {"command line", Keys{Esc}},
      {"fill choice", Keys{Ch('f'), F(1), Esc}},
      {"fill character", Keys{Ch('f'), Ch('c'), Ch(1), Esc}},
      {"fill character by Alt-]", Keys{Ch('f'), Ch('c'), Ext(scan::AltRightBracket)}},
      {"replace choice", Keys{Ch('r'), Esc}},
      {"replace character", Keys{Ch('r'), Ch('c'), Esc}},
      {"copy", Keys{Ch('c'), Esc}},
      {"move", Keys{Ch('m'), Esc}},
      {"text style", Keys{Ch('t'), Esc}},
  };
  auto paint = [] {
    BlockTest::Paint(38, 11, "ABCDEFG", 1, 0);
    BlockTest::Paint(38, 12, "HIJKLMN", 14, 4);
    BlockTest::Paint(38, 13, "OPQRSTU", 10, 2);
  };
  for (const EscCase& c : cases) {
    SetUp();
    paint();
    const PageGrid before = Page;
    Run(Keys{MarkKeys(40, 12, 42, 13), c.afterMark});
    EXPECT_TRUE(SamePage(Page, before)) << c.name;
    EXPECT_EQ(BlueCells(), "none") << c.name;
    EXPECT_TRUE(ScreenShowsPage()) << c.name;
    EXPECT_EQ(EditorState.cursorColumn, 40) << c.name;
    EXPECT_EQ(EditorState.cursorRow, 12) << c.name;
    EXPECT_TRUE(StatusLineWhole()) << c.name;
    EXPECT_EQ(Console.screen.cursorShape, CursorInsert) << c.name;
  }
  for (const Keys& keys : {Keys{Alt('B'), Right, Down, Esc}, Keys{Alt('B'), Space, Right, Down, Esc}}) {
    SetUp();
    paint();
    const PageGrid before = Page;
    Run(keys);
    EXPECT_TRUE(SamePage(Page, before));
    EXPECT_EQ(BlueCells(), "none");
    EXPECT_TRUE(ScreenShowsPage());
    EXPECT_EQ(EditorState.cursorColumn, 40);
    EXPECT_TRUE(StatusLineWhole());
  }
}

}  // namespace
}  // namespace tintbox::testing
