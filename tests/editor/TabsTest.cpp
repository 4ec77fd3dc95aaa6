// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/Tabs.h"

#include <string>

#include "console/KeyCodes.h"
#include "editor/PageView.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class TabsTest : public EditingScreenTest {
 protected:
  static void Place(int column) { EditorState.cursorColumn = static_cast<uint8_t>(column); }
};

TEST_F(TabsTest, TabAndShiftTabMoveByTheTabSizeUpToTheEdges) {
  EditorState.insertMode = false;
  struct Case {
    Key key;
    int from, to;
  };
  const Case cases[] = {{Tab, 40, 45}, {Tab, 75, 80}, {Tab, 78, 80}, {Tab, 80, 80},
                        {Ext(scan::ShiftTab), 40, 35}, {Ext(scan::ShiftTab), 6, 1},
                        {Ext(scan::ShiftTab), 3, 1}, {Ext(scan::ShiftTab), 1, 1}};
  for (const Case& c : cases) {
    Place(c.from);
    Run(Keys{c.key});
    EXPECT_EQ(EditorState.cursorColumn, c.to) << "from " << c.from;
  }
  EXPECT_EQ(Page(80, 12).character, ' ');  // nothing typed or deleted
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
}

TEST_F(TabsTest, ShiftTabDeletesNothingInInsertMode) {
  Run(Keys{Text("abcdef"), Ext(scan::ShiftTab)});
  EXPECT_EQ(EditorState.cursorColumn, 41);
  EXPECT_EQ(ScreenText(40, 12, 6), "abcdef");
}

TEST_F(TabsTest, TabInInsertModeInsertsSpacesInTheCurrentColours) {
  Place(1);
  Run(Keys{Text("xy"), Home});
  EditorState.foreColor = 14;
  EditorState.backColor = 1;
  Run(Keys{Tab});
  EXPECT_EQ(EditorState.cursorColumn, 6);
  EXPECT_EQ(ScreenText(1, 12, 7), "     xy");
  EXPECT_EQ(Page(5, 12).fore, 14);
  EXPECT_EQ(Page(5, 12).back, 1);
  EXPECT_EQ(ScreenAttr(1, 12), Attr(14, 1));
  EXPECT_EQ(ScreenAttr(6, 12), Attr(7, 0));  // the pushed text keeps its colours
}

TEST_F(TabsTest, TabInInsertModeAtColumn80ReplacesOnlyColumn80) {
  Place(79);
  Run(Keys{Text("pq")});
  ASSERT_EQ(EditorState.cursorColumn, 80);
  EditorState.backColor = 4;
  Run(Keys{Tab});
  EXPECT_EQ(EditorState.cursorColumn, 80);
  EXPECT_EQ(ScreenText(79, 12, 2), "p ");
  EXPECT_EQ(Page(80, 12).back, 4);
}

TEST_F(TabsTest, TabWorksInDrawMode) {
  EditorState.insertMode = false;
  Run(Keys{Alt('D'), Tab, Tab, Ext(scan::ShiftTab)});
  EXPECT_TRUE(EditorState.drawMode);
  EXPECT_EQ(EditorState.cursorColumn, 45);
}

class TabSetupDialogTest : public TabsTest {
 protected:
  // Inside the frame, (c, r) is screen position (10 + c, 10 + r).
  static int X(int c) { return 10 + c; }
  static int Y(int r) { return 10 + r; }
  // The highlighted choice on the choice row, or 0.
  static int Highlighted() {
    int found = 0;
    for (int n = 1; n <= 8; ++n)
      if (ScreenAttr(X(4 * n + 22), Y(2)) == Attr(15, 3)) found = found ? -1 : n;
    return found;
  }
  void Dialog(const Keys& keys) {
    RunWith(keys, [] { TabSetupDialog(); });
  }
};

TEST_F(TabSetupDialogTest, ShowsTheFrameThePictureAndTheChoices) {
  Dialog(Keys{});
  EXPECT_EQ(ScreenText(10, 10, 3), "\xDA\xC4\xC4");
  EXPECT_EQ(ScreenText(35, 10, 11), " Tab Setup ");
  EXPECT_EQ(ScreenAttr(35, 10), Attr(15, 0));
  EXPECT_EQ(ScreenAttr(10, 10), Attr(11, 0));
  EXPECT_EQ(ScreenText(70, 18, 1), "\xD9");
  EXPECT_EQ(ScreenChar(X(1), Y(1)), 0xDB);
  EXPECT_EQ(ScreenAttr(X(1), Y(1)), Attr(9, 0));
  EXPECT_EQ(ScreenText(X(3), Y(2), 19), "Select tab setting:");
  EXPECT_EQ(ScreenText(X(26), Y(2), 31), " 1 \xDB 2 \xDB 3 \xDB 4 \xDB 5 \xDB 6 \xDB 7 \xDB 8 ");
  EXPECT_EQ(Highlighted(), 5);
  EXPECT_EQ(ScreenText(X(6), Y(5), 38), "Use cursor keys to select tab setting.");
  EXPECT_EQ(ScreenAttr(X(6), Y(5)), Attr(14, 4));
  EXPECT_EQ(ScreenText(X(51), Y(4), 1), "\x18");
  EXPECT_EQ(ScreenText(X(49), Y(5), 5), "\x1b \xfa \x1a");
  EXPECT_EQ(ScreenText(X(51), Y(6), 1), "\x19");
  EXPECT_EQ(ScreenAttr(X(49), Y(5)), Attr(15, 3));
  EXPECT_EQ(ScreenAttr(X(51), Y(5)), Attr(10, 3));
}

TEST_F(TabSetupDialogTest, ArrowsStepTheSizeAndWrapAround) {
  struct Case {
    uint8_t start;
    Key key;
    uint8_t result;
    int arrowColumn, arrowRow;
  };
  const Case cases[] = {{1, Left, 8, 49, 5}, {1, Up, 8, 51, 4}, {8, Right, 1, 53, 5},
                        {8, Down, 1, 51, 6}, {4, Right, 5, 53, 5}, {4, Up, 3, 51, 4}};
  for (const Case& c : cases) {
    SetUp();
    EditorState.tabSize = c.start;
    Dialog(Keys{c.key});
    EXPECT_EQ(EditorState.tabSize, c.result);
    EXPECT_EQ(Highlighted(), c.result);
    EXPECT_EQ(ScreenAttr(X(c.arrowColumn), Y(c.arrowRow)), 0x84 | Attr(0, 3));  // blinking Red on Cyan
  }
}

TEST_F(TabSetupDialogTest, EnterKeepsTheChoiceAndEscRestoresTheSize) {
  const std::string before = ScreenText(1, 10, 80) + ScreenText(1, 18, 80);
  Dialog(Keys{Ch('3'), Enter});
  EXPECT_EQ(EditorState.tabSize, 3);
  EXPECT_EQ(ScreenText(1, 10, 80) + ScreenText(1, 18, 80), before);  // the pop-up is gone
  Dialog(Keys{Ch('7'), Right, Esc});
  EXPECT_EQ(EditorState.tabSize, 3);
  Dialog(Keys{Ch('6'), Ext(scan::AltRightBracket)});  // Alt-] acts as Esc
  EXPECT_EQ(EditorState.tabSize, 3);
  EXPECT_EQ(device.KeysLeft(), 0u);
}

TEST_F(TabSetupDialogTest, OnlyDigitsOneToEightAndTheirScanCodesChoose) {
  Dialog(Keys{Ch('9'), Ch('0'), Ch('K'), Ch('M'), Enter});  // K and M are not Left and Right
  EXPECT_EQ(EditorState.tabSize, 5);
  Dialog(Keys{Ext(scan::AltLetter('N')), Enter});  // scan 0x31 is the digit 1
  EXPECT_EQ(EditorState.tabSize, 1);
  Dialog(Keys{Ch('8'), Enter});
  EXPECT_EQ(EditorState.tabSize, 8);
}

TEST_F(TabSetupDialogTest, InsTogglesInsertModeEvenWhenLeftWithEsc) {
  ASSERT_TRUE(EditorState.insertMode);
  Dialog(Keys{Ins, Esc});
  EXPECT_FALSE(EditorState.insertMode);
  ASSERT_EQ(device.frames.size(), 1u);
  EXPECT_EQ(device.frames[0].ms, 75u);
  EXPECT_EQ(FrameText(device.frames[0].screen, X(2), Y(7), 12), " INSERT OFF ");
  EXPECT_EQ(FrameAttr(device.frames[0].screen, X(2), Y(7)), Attr(15, 4));
  Dialog(Keys{Ins});
  EXPECT_TRUE(EditorState.insertMode);
  EXPECT_EQ(FrameText(device.frames[1].screen, X(2), Y(7), 12), " INSERT ON  ");
  EXPECT_EQ(ScreenText(X(2), Y(7), 12), std::string(12, '\xDB'));  // covered again
  EXPECT_EQ(ScreenAttr(X(2), Y(7)), Attr(9, 0));
}

TEST_F(TabSetupDialogTest, AltTOpensItFromBothLoops) {
  Run(Keys{Alt('T'), Ch('2'), Enter, Alt('D'), Alt('T'), Ch('4'), Enter});
  EXPECT_EQ(EditorState.tabSize, 4);
  EXPECT_TRUE(EditorState.drawMode);
  EXPECT_EQ(ScreenText(3, 25, 7), "(40,12)");
}

}  // namespace
}  // namespace tintbox::testing
