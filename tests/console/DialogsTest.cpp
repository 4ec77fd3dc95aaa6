// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Dialogs.h"

#include "console/Console.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

constexpr YesNoColors ExitColors{
    .frameAttribute = 10, .titleAttribute = 14, .fillAttribute = 2, .highlightBackground = 3, .textColor = 15};

// White and Darkgray sides on Blue, a Yellow title.
BoxLook Look(int style, char fillFlag, uint8_t titleBack) {
  return {.backColor = 1, .colorA = 15, .colorB = 8, .style = style, .fillFlag = fillFlag, .titleFore = 14,
          .titleBack = titleBack};
}

class DialogsTest : public EditorTest {
 protected:
  static void PatternScreen() {
    for (int i = 0; i < ScreenCells; ++i) Console.screen.cells[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 7919);
  }
  bool AskExit(const Keys& keys) {
    bool answer = false;
    RunWith(keys, [&] { answer = AskYesNo(" EXIT TO DOS ", ExitColors); });
    return answer;
  }
};

struct ColourRun {
  int column;
  const char* text;
  uint8_t fore;
};

void ExpectRuns(int row, uint8_t back, std::initializer_list<ColourRun> runs) {
  for (const ColourRun& run : runs) {
    const std::string text = run.text;
    EXPECT_EQ(ScreenText(run.column, row, static_cast<int>(text.size())), text);
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
      EXPECT_EQ(ScreenAttr(run.column + i, row), Attr(run.fore, back)) << "column " << run.column + i;
  }
}

TEST_F(DialogsTest, MarkupCodesOfTheFirstStringSetTheForeground) {
  SetForeground(7);
  SetBackground(1);
  GotoXY(5, 3);
  WriteMarkup("\x01" "or \x05[\x01" "ESC\x05]", "");
  ExpectRuns(3, 1, {{5, "or ", 15}, {8, "[", 9}, {9, "ESC", 15}, {12, "]", 9}});
  EXPECT_EQ(ScreenChar(13, 3), ' ');
  EXPECT_EQ(Console.textAttr, Attr(9, 1));  // the foreground stays as the last code set it
}

TEST_F(DialogsTest, MarkupLettersOfTheSecondStringSetTheForeground) {
  SetForeground(7);
  SetBackground(0);
  GotoXY(1, 1);
  WriteMarkup(" \x13" "CTRL-F1  ", "   d1c   \xda  \xbf  \xc0  \xd9  \xc4  \xb3  \xc3  \xb4  \xc1  \xc2  ");
  ExpectRuns(1, 0, {{1, " ", 7}, {2, "CTRL-F1     ", 10}, {14, "1", 14},
                    {15, "   \xda  \xbf  \xc0  \xd9  \xc4  \xb3  \xc3  \xb4  \xc1  \xc2  ", 15}});
  EXPECT_EQ(WhereX(), 15 + 3 + 30);
  EXPECT_EQ(Console.screen.cursorShape, CursorInsert);
}

TEST_F(DialogsTest, MarkupLeavesTheCursorInTheShapeOfTheInsertMode) {
  EditorState.insertMode = false;
  SetCursorShape(CursorInsert);
  WriteMarkup("\x01" "x");
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
}

struct AnswerCase {
  const char* what;
  Keys keys;
  bool yes;
};

TEST_F(DialogsTest, AskYesNoAnswersByItsKeys) {
  const Key AltRightBracket = Ext(scan::AltRightBracket);
  const AnswerCase cases[] = {
      {"Enter at once is yes", Keys{Enter}, true},
      {"Esc at once is no", Keys{Esc}, false},
      {"N then Enter", Keys{Ch('N'), Enter}, false},
      {"n then Enter", Keys{Ch('n'), Enter}, false},
      {"y after n", Keys{Ch('n'), Ch('y'), Enter}, true},
      {"Y after N", Keys{Ch('N'), Ch('Y'), Enter}, true},
      {"Right toggles to no", Keys{Right, Enter}, false},
      {"Right twice is yes again", Keys{Right, Right, Enter}, true},
      {"Left toggles", Keys{Left, Enter}, false},
      {"Up toggles", Keys{Up, Enter}, false},
      {"Down toggles back from no", Keys{Ch('n'), Down, Enter}, true},
      {"Esc is no with yes selected", Keys{Ch('Y'), Esc}, false},
      {"Esc is no with no selected", Keys{Ch('N'), Esc}, false},
      {"other keys change nothing", Keys{Ch('x'), Space, Home, F(1), Ch('1'), Enter}, true},
      {"other keys keep no", Keys{Ch('N'), Ch('q'), End, Enter}, false},
      {"the scan code of Esc acts as Esc", Keys{AltRightBracket}, false},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    EXPECT_EQ(AskExit(Keys{c.keys, Ch('z')}), c.yes);
    EXPECT_EQ(device.KeysLeft(), 1u);  // it stopped at Enter or Esc
  }
}

TEST_F(DialogsTest, AskYesNoDrawsItsBoxAndButtons) {
  AskExit(Keys{});
  // " EXIT TO DOS " is 13 long: the box spans columns 27..53 of rows 10..14.
  EXPECT_EQ(ScreenChar(27, 10), 0xDA);
  EXPECT_EQ(ScreenAttr(27, 10), 10);
  EXPECT_EQ(ScreenChar(53, 14), 0xD9);
  ExpectRuns(10, 0, {{34, " EXIT TO DOS ", 14}});
  EXPECT_EQ(ScreenChar(28, 11), 0xDB);
  EXPECT_EQ(ScreenAttr(28, 11), 2);
  ExpectRuns(12, 3, {{34, " YES ", 15}});
  ExpectRuns(12, 0, {{41, " no ", 15}});
  AskExit(Keys{Ch('n')});
  ExpectRuns(12, 0, {{34, " yes ", 15}});
  ExpectRuns(12, 3, {{41, " NO ", 15}});
}

TEST_F(DialogsTest, AskYesNoButtonsSitInTheMiddleWhateverTheTitle) {
  bool answer = true;
  RunWith(Keys{Right}, [&] { answer = AskYesNo(" Do you want to clear this page: ", {.frameAttribute = 11,
                                                                              .titleAttribute = 15,
                                                                              .fillAttribute = 1,
                                                                              .highlightBackground = 3,
                                                                              .textColor = 15}); });
  EXPECT_EQ(ScreenChar(17, 10), 0xDA);
  EXPECT_EQ(ScreenChar(63, 10), 0xBF);
  ExpectRuns(12, 0, {{34, " yes ", 15}});
  ExpectRuns(12, 3, {{41, " NO ", 15}});
}

TEST_F(DialogsTest, AskYesNoPutsBackExactlyTheScreenUnderItsBox) {
  for (const Keys& keys : {Keys{Enter}, Keys{Right, Esc}}) {
    Restart();
    PatternScreen();
    EditorState.cursorColumn = 5;
    EditorState.cursorRow = 20;
    EditorState.foreColor = 14;
    EditorState.backColor = 4;
    const ScreenImage before = Console.screen;
    AskExit(keys);
    EXPECT_EQ(Console.screen.cells, before.cells);
    EXPECT_EQ(Console.windowLeft, 0);
    EXPECT_EQ(Console.windowTop, 0);
    EXPECT_EQ(Console.windowRight, 79);
    EXPECT_EQ(Console.windowBottom, 24);
    EXPECT_EQ(WhereX(), 5);
    EXPECT_EQ(WhereY(), 20);
    EXPECT_EQ(Console.textAttr, Attr(14, 4));
  }
}

TEST_F(DialogsTest, DrawBoxNarrowsAWideBoxToColumn78) {
  PatternScreen();
  const ScreenImage before = Console.screen;
  DrawBox(10, 5, 80, 9, Look(DoubleLineBox, ' ', 11), " Hi ");
  EXPECT_EQ(ScreenChar(10, 5), 0xC9);
  EXPECT_EQ(ScreenAttr(10, 5), Attr(15, 1));
  EXPECT_EQ(ScreenChar(77, 5), 0xCD);
  EXPECT_EQ(ScreenAttr(77, 5), Attr(8, 1));
  EXPECT_EQ(ScreenChar(78, 5), 0xBB);
  for (int row = 6; row <= 8; ++row) {
    EXPECT_EQ(ScreenChar(10, row), 0xBA);
    EXPECT_EQ(ScreenAttr(10, row), Attr(15, 1));
    EXPECT_EQ(ScreenChar(78, row), 0xBA);
    EXPECT_EQ(ScreenAttr(78, row), Attr(8, 1));
  }
  EXPECT_EQ(ScreenChar(10, 9), 0xC8);
  EXPECT_EQ(ScreenChar(50, 9), 0xCD);
  EXPECT_EQ(ScreenAttr(50, 9), Attr(15, 1));
  EXPECT_EQ(ScreenChar(78, 9), 0xBC);
  EXPECT_EQ(ScreenAttr(78, 9), Attr(8, 1));
  for (int row = 5; row <= 9; ++row)
    for (int column : {79, 80}) EXPECT_EQ(VideoCell(column - 1, row - 1), before.cells[(row - 1) * 80 + column - 1]);
  // The title starts at 10 + (78 - 10 - 4) div 2, on the low three bits of its background.
  ExpectRuns(5, 3, {{42, " Hi ", 14}});
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
}

TEST_F(DialogsTest, DrawBoxFillsTheInsideOnlyWithTheFillFlag) {
  PatternScreen();
  const ScreenImage before = Console.screen;
  DrawBox(10, 5, 30, 9, Look(SingleLineBox, 'N', 1), "");
  for (int row = 6; row <= 8; ++row)
    for (int column = 11; column <= 29; ++column)
      EXPECT_EQ(VideoCell(column - 1, row - 1), before.cells[(row - 1) * 80 + column - 1]);
  DrawBox(10, 5, 30, 9, Look(SingleLineBox, 'F', 1), "");
  for (int row = 6; row <= 8; ++row) ExpectRuns(row, 1, {{11, "                   ", 15}});
}

struct StyleCase {
  int style;
  uint8_t topLeft, top, side, bottom, bottomRight;
};

TEST_F(DialogsTest, DrawBoxStyles) {
  const StyleCase cases[] = {
      {1, 0xDA, 0xC4, 0xB3, 0xC4, 0xD9},
      {2, 0xC9, 0xCD, 0xBA, 0xCD, 0xBC},
      {3, 0xDB, 0xDF, 0xDB, 0xDC, 0xDB},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    DrawBox(1, 1, 10, 4,
            {.backColor = 0, .colorA = 7, .colorB = 7, .style = c.style, .fillFlag = ' ', .titleFore = 7, .titleBack = 0},
            "");
    EXPECT_EQ(ScreenChar(1, 1), c.topLeft);
    EXPECT_EQ(ScreenChar(5, 1), c.top);
    EXPECT_EQ(ScreenChar(10, 2), c.side);
    EXPECT_EQ(ScreenChar(5, 4), c.bottom);
    EXPECT_EQ(ScreenChar(10, 4), c.bottomRight);
  }
}

}  // namespace
}  // namespace tintbox::testing
