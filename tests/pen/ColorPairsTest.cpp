// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/ColorPairTable.h"
#include "console/KeyCodes.h"
#include "pen/Pen.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class ColorPairsTest : public EditorTest {
 protected:
  void UsePair(uint8_t index) {
    EditorState.colorPairIndex = index;
    SetColorPair(index);
  }
};

TEST_F(ColorPairsTest, SteppingWalksTheTableAndWrapsAtBothEnds) {
  struct Case {
    uint8_t start, scanCode, expected;
  };
  StartEditing();
  for (Case c : {Case{0, scan::CtrlLeft, 35}, Case{35, scan::CtrlRight, 0}, Case{0, scan::CtrlRight, 1},
                 Case{17, scan::CtrlRight, 18}, Case{18, scan::CtrlLeft, 17}}) {
    SCOPED_TRACE(::testing::Message() << "from " << int(c.start) << " scan " << int(c.scanCode));
    UsePair(c.start);
    Run(Keys{Ext(c.scanCode)});
    EXPECT_EQ(EditorState.colorPairIndex, c.expected);
    EXPECT_EQ(EditorState.foreColor, ColorPairs[c.expected].fore);
    EXPECT_EQ(EditorState.backColor, ColorPairs[c.expected].back);
    EXPECT_EQ(ScreenAttr(15, 25), Attr(ColorPairs[c.expected].fore, ColorPairs[c.expected].back));
  }
}

TEST_F(ColorPairsTest, TheEndsOfTheTableAreWhiteOnCyanAndLightgrayOnBlack) {
  StartEditing();
  Run(Keys{Ext(scan::CtrlLeft)});
  EXPECT_EQ(ScreenAttr(15, 25), Attr(15, 3));
  Run(Keys{Ext(scan::CtrlRight)});
  EXPECT_EQ(ScreenAttr(15, 25), Attr(7, 0));
  EXPECT_EQ(ScreenText(15, 25, 15), " CURRENT COLOR ");
}

TEST_F(ColorPairsTest, CtrlRightThenTypingGivesLightcyanOnBlackAndLeavesThePageAlone) {
  StartEditing();
  Run(Keys{Ext(scan::CtrlRight)});
  EXPECT_TRUE(IsBlankCell(Page(40, 12)));
  Run(Keys{Text("A")});
  EXPECT_EQ(Page(40, 12).character, 'A');
  EXPECT_EQ(Page(40, 12).fore, 11);
  EXPECT_EQ(Page(40, 12).back, 0);
  EXPECT_EQ(ScreenAttr(40, 12), Attr(11, 0));
}

TEST_F(ColorPairsTest, SetColorPairIgnoresIndexesPastTheTable) {
  UsePair(13);  // Yellow on Red
  SetColorPair(36);
  SetColorPair(255);
  EXPECT_EQ(EditorState.foreColor, 14);
  EXPECT_EQ(EditorState.backColor, 4);
}

TEST_F(ColorPairsTest, SetColorPairLeavesTheIndexAndTheConsoleColoursAlone) {
  uint8_t attr = Console.textAttr;
  SetColorPair(35);
  EXPECT_EQ(EditorState.foreColor, 15);
  EXPECT_EQ(EditorState.backColor, 3);
  EXPECT_EQ(EditorState.colorPairIndex, 0);
  EXPECT_EQ(Console.textAttr, attr);
}

}  // namespace
}  // namespace tintbox::testing
