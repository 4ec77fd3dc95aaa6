// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse through the scripted device: each action does what its keys do,
// and no mouse event ever types a character or acts where it has no use.
#include <string>
#include <vector>

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "ui/UiTest.h"

namespace tintbox::testing {
namespace {

class MouseTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    StartEditing();
  }

  // What a fresh program shows after these keys, all read in one run (a
  // modal loop keeps them): the screen, the page and the cursor, to compare
  // a mouse action with the keys it stands for.
  struct Outcome {
    ScreenImage screen;
    std::vector<uint8_t> page;
    int column, row;
  };
  Outcome After(const Keys& setUp, const Keys& keys) {
    Restart();
    StartEditing();
    Run(Keys{setUp, keys});
    Outcome out{Console.screen, {}, EditorState.cursorColumn, EditorState.cursorRow};
    for (int row = 1; row <= ViewRows; ++row)
      for (int column = 1; column <= 80; ++column) {
        const Cell& cell = Page(column, row);
        out.page.insert(out.page.end(), {cell.character, cell.fore, cell.back});
      }
    return out;
  }
  void ExpectSame(const Outcome& mouse, const Outcome& keys, const char* what) {
    for (size_t i = 0; i < mouse.page.size() && i < keys.page.size(); i += 3)
      if (mouse.page[i] != keys.page[i])
        ADD_FAILURE() << what << ": column " << (i / 3) % 80 + 1 << " row " << (i / 3) / 80 + 1 << " holds "
                      << int(mouse.page[i]) << ", by the keys " << int(keys.page[i]);
    EXPECT_EQ(mouse.column, keys.column) << what;
    EXPECT_EQ(mouse.row, keys.row) << what;
    EXPECT_EQ(mouse.page, keys.page) << what;
    EXPECT_EQ(mouse.screen.cells, keys.screen.cells) << what;
    EXPECT_EQ(mouse.screen.cursorX, keys.screen.cursorX) << what;
    EXPECT_EQ(mouse.screen.cursorY, keys.screen.cursorY) << what;
  }
};

Keys Repeat(Key key, int times) {
  Keys keys;
  for (int i = 0; i < times; ++i) keys.keys.push_back(key);
  return keys;
}

const Keys Writing = Text("mouse");  // something on the page, the cursor after it on row 12

TEST_F(MouseTest, AClickPutsTheCursorOnItsCellAsTheCursorKeysWould) {
  // From (45, 12) after the text to (30, 5): 7 rows up, 15 columns left.
  ExpectSame(After(Writing, Click(30, 5)), After(Writing, Keys{Repeat(Up, 7), Repeat(Left, 15)}), "a click");
  ExpectSame(After(Writing, Click(80, 24)), After(Writing, Keys{PgDn, End}), "the last cell");
  // In draw mode a click moves the cursor and draws nothing.
  const Outcome drawing = After(Keys{Writing, Alt('D')}, Keys{});
  const Outcome clicked = After(Keys{Writing, Alt('D')}, Click(30, 5));
  EXPECT_EQ(clicked.page, drawing.page);
  EXPECT_EQ(clicked.column, 30);
  EXPECT_EQ(clicked.row, 5);
}

TEST_F(MouseTest, PressesOffThePageAndLoneReleasesAndDragsDoNothing) {
  const Outcome still = After(Writing, Keys{});
  const std::vector<std::pair<const char*, Keys>> cases = {
      {"the status line", Click(10, 25)},
      {"off the screen", Click(0, 0)},
      {"a release alone", MouseRelease(10, 5)},
      {"a drag with no press", MouseDrag(10, 5)},
      {"a drag after a press on the status line", Keys{MousePress(10, 25), MouseDrag(10, 20), MouseRelease(10, 20)}},
      {"the wheel on a page of 24 rows", Keys{WheelDown, WheelUp, WheelLeft}},
  };
  for (const auto& [what, keys] : cases) {
    ExpectSame(After(Writing, keys), still, what);
    EXPECT_TRUE(device.tones.empty()) << what << ": no beep";
    EXPECT_EQ(Page.height, ViewRows) << what;
  }
}

TEST_F(MouseTest, ADragMarksABlockAndTheCommandLineOpensOnRelease) {
  // A block dragged from (44, 14) up and left to (41, 11) covers "oue" of
  // "mouse" on row 12 (columns 40..44); the command line waits on release.
  Run(Keys{Writing, MousePress(44, 14), MouseDrag(43, 13), MouseDrag(41, 11), MouseRelease(41, 11)});
  for (int column = 41; column <= 44; ++column)
    EXPECT_EQ(ScreenAttr(column, 12) >> 4, 1) << "highlighted on Blue: column " << column;
  EXPECT_NE(ScreenAttr(40, 12) >> 4, 1) << "column 40 is left of the block";
  EXPECT_EQ(ScreenText(14, 25, 4), "Copy") << "the command line is up";

  const Outcome byMouse = After(Writing, Keys{MousePress(44, 14), MouseDrag(41, 11), MouseRelease(41, 11), Ch('E')});
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&byMouse.page[(11 * 80 + 39) * 3]), 1), "m");
  EXPECT_EQ(Page(41, 12).character, ' ');
  EXPECT_EQ(ScreenAttr(41, 12) >> 4, 0) << "no highlight left";
  EXPECT_EQ(byMouse.column, 44) << "the cursor stays where the press put it";
  EXPECT_EQ(byMouse.row, 14);
  // The same block marked with the keys gives the same page.
  const Outcome byKeys = After(Writing, Keys{Repeat(Left, 4), Repeat(Up, 1), Alt('B'), Space, Repeat(Right, 3),
                                             Repeat(Down, 3), Space, Ch('E')});
  EXPECT_EQ(byMouse.page, byKeys.page);
}

TEST_F(MouseTest, EscDuringADragLeavesThePageAsItWas) {
  const Outcome still = After(Writing, Keys{});
  const Outcome cancelled = After(Writing, Keys{MousePress(30, 5), MouseDrag(50, 15), Esc, MouseRelease(50, 15)});
  EXPECT_EQ(cancelled.page, still.page);
  for (int row = 5; row <= 15; ++row) EXPECT_NE(ScreenAttr(40, row) >> 4, 1) << "row " << row;
  EXPECT_EQ(ScreenText(14, 25, 4), FrameText(still.screen, 14, 25, 4)) << "the status line is back";
}

TEST_F(MouseTest, ADragInDrawModeDrawsAsTheArrowKeysWould) {
  const Keys drawing{Alt('D')};
  const Outcome path = After(drawing, Keys{MousePress(10, 5), MouseDrag(11, 5), MouseDrag(12, 5), MouseDrag(13, 5),
                                           MouseDrag(13, 6), MouseDrag(13, 7), MouseRelease(13, 7)});
  // The press moves the cursor; the first Right only turns the line (P is Up).
  const Keys toStart{PgUp, Repeat(Down, 4), Repeat(Left, 30)};  // to (10, 5) before drawing starts
  const Outcome keys = After(Keys{toStart, drawing}, Keys{Repeat(Right, 4), Repeat(Down, 3)});
  ExpectSame(path, keys, "a drag along a path");
  EXPECT_EQ(Page(13, 5).character, 0xBF) << "┐ where the drag turned";

  // A pointer that jumps diagonally draws one corner on the way: the line
  // goes on the way it went (up or down, at first), then turns.
  const Outcome jump = After(drawing, Keys{MousePress(10, 5), MouseDrag(13, 7), MouseRelease(13, 7)});
  ExpectSame(jump, After(Keys{toStart, drawing}, Keys{Repeat(Down, 2), Repeat(Right, 4)}), "a drag that jumped");
  EXPECT_EQ(Page(10, 7).character, 0xC0) << "└ at the turn";

  // The whole drag is one undo step.
  After(drawing, Keys{MousePress(10, 5), MouseDrag(13, 5), MouseDrag(13, 7), MouseRelease(13, 7), Alt('U')});
  EXPECT_EQ(Page(11, 5).character, ' ');
  EXPECT_EQ(Page(13, 7).character, ' ');
}

TEST_F(MouseTest, TheWheelMovesTheViewOfATallPageThreeRowsANotch) {
  Run(Keys{Repeat(Key{0, scan::CtrlDown}, 30), Repeat(Key{0, scan::CtrlUp}, 30)});  // the page is now 54 rows
  ASSERT_EQ(Page.height, 54);
  ASSERT_EQ(Page.viewTop, 1);
  Run(Keys{WheelDown, WheelDown});
  EXPECT_EQ(Page.viewTop, 7);
  Run(WheelUp);
  EXPECT_EQ(Page.viewTop, 4);
  Run(Repeat(WheelDown, 20));
  EXPECT_EQ(Page.viewTop, 31) << "the last 24 rows, no further";
  EXPECT_EQ(Page.height, 54) << "the wheel never makes the page taller";
  Run(Repeat(WheelUp, 20));
  EXPECT_EQ(Page.viewTop, 1);
}

TEST_F(MouseTest, WithShiftTheWheelMovesAWidePageThreeColumnsANotch) {
  SetPageWidth(Page, 200);
  Run(Keys{WheelLeft, MouseKey({MouseAction::WheelRight}), MouseKey({MouseAction::WheelRight})});
  EXPECT_EQ(Page.viewLeft, 7) << "the left edge stops the first notch";
  Run(Keys{Repeat(MouseKey({MouseAction::WheelRight}), 60)});
  EXPECT_EQ(Page.viewLeft, 121) << "the last 80 columns, no further";
  EXPECT_EQ(Page.width, 200);
  Run(WheelLeft);
  EXPECT_EQ(Page.viewLeft, 118);
}

TEST_F(MouseTest, PastANarrowPagesEdgeIsNoPage) {
  SetPageWidth(Page, 40);
  RepaintCells(1, 1, 80, ViewRows, 'N');
  Run(Click(60, 5));
  EXPECT_EQ(EditorState.cursorColumn, 40) << "a click past the edge does nothing";
  EXPECT_EQ(EditorState.cursorRow, 12);
  // A drag past the edge keeps the block, and the line, to the page.
  Run(Keys{MousePress(38, 5), MouseDrag(70, 6), MouseRelease(70, 6)});
  EXPECT_EQ(ScreenAttr(40, 5) >> 4, 1) << "the block reaches the page's last column";
  EXPECT_NE(ScreenAttr(41, 5) >> 4, 1) << "and no further";
  Restart();
  StartEditing();
  SetPageWidth(Page, 40);
  Run(Keys{Alt('D'), MousePress(38, 5), MouseDrag(70, 5), MouseRelease(70, 5)});
  EXPECT_EQ(EditorState.cursorColumn, 40);
  EXPECT_EQ(Page(40, 5).character, 0xC4);
}

TEST_F(MouseTest, MenusOpenRunAndCloseByClicks) {
  PaintBusyPage();
  const ConsoleSnapshot before = TakeSnapshot();
  // A click outside closes the bar, as ESC does, and runs nothing.
  Run(Keys{Esc, Click(40, 20)});
  ExpectSameConsole(before, TakeSnapshot());

  // A click on a title opens that menu; a click inside its box but on no item does nothing.
  Run(Keys{Esc, Click(33, 1), Click(31, 5)});
  EXPECT_EQ(ScreenText(31, 1, 8), " Screen ");
  EXPECT_EQ(ScreenAttr(31, 1), Attr(14, 3));
  // A click on an item runs it: Insert Line pushes the cursor's row down.
  Restart();
  StartEditing();
  PaintBusyPage();
  const int row = EditorState.cursorRow;
  const uint8_t first = Page(1, row).character;
  Run(Keys{Esc, Click(33, 1), Click(36, 4)});
  EXPECT_EQ(Page(1, row).character, ' ');
  EXPECT_EQ(Page(1, row + 1).character, first);
  EXPECT_NE(ScreenText(31, 1, 8), " Screen ") << "the bar is closed";

  // The single item of Color opens the colour dialog.
  Run(Keys{Esc, Click(47, 1), Click(50, 3)});
  EXPECT_EQ(ScreenText(29, 1, 23), " Select Current Colors ");
}

TEST_F(MouseTest, DialogsPickTheClickedChoice) {
  // Pair 20 (Cyan on Blue) is the third of the right column: inner column 49, row 4.
  Run(Keys{Alt('A'), Click(10, 23), Click(55, 5)});
  EXPECT_EQ(EditorState.colorPairIndex, 20);
  EXPECT_EQ(EditorState.foreColor, 3);
  EXPECT_EQ(EditorState.backColor, 1);
  EXPECT_NE(ScreenText(29, 1, 23), " Select Current Colors ") << "closed as Enter closes it";

  // Set 7 is listed on inner row 8.
  Run(Keys{Alt('F'), Click(5, 20), Click(60, 9)});
  EXPECT_EQ(EditorState.charSetNumber, 7);
  EXPECT_EQ(EditorState.charSetChars[0], 0x01);

  // The question of Alt-C: " no " keeps the page, " YES " clears it.
  Run(Keys{Text("x"), Alt('C'), Click(42, 12)});
  EXPECT_EQ(Page(40, 12).character, 'x');
  EXPECT_EQ(ScreenChar(40, 12), 'x') << "the question is gone";
  Run(Keys{Alt('C'), Click(30, 12), Click(36, 12)});
  EXPECT_EQ(Page(40, 12).character, ' ');
}

TEST_F(MouseTest, NoMouseEventTypesOrActsWhereTheLoopTakesNoMouse) {
  const Keys everyEvent{Click(3, 3), MousePress(5, 5), MouseDrag(9, 9), MouseRelease(9, 9), WheelUp, WheelDown,
                        WheelLeft, Click(0, 0), Click(12, 25)};
  // The file dialog's name field, the help screen and the block-letter loop: the mouse passes them by.
  Run(Keys{Alt('S')});
  const std::string field = ScreenText(1, 13, 80);
  Run(everyEvent);
  EXPECT_EQ(ScreenText(1, 13, 80), field) << "nothing typed in the name field";
  Run(Keys{Text("DONE!"), Enter});

  Run(Alt('H'));
  const std::string help = ScreenText(1, 3, 80);
  Run(everyEvent);
  EXPECT_EQ(ScreenText(1, 3, 80), help) << "the help screen waits for a key";
  Run(Space);

  const Outcome still = After(Keys{}, Keys{Key{0, scan::CtrlPgDn}, Esc});
  const Outcome withMouse = After(Keys{}, Keys{Key{0, scan::CtrlPgDn}, everyEvent, Esc});
  EXPECT_EQ(withMouse.page, still.page) << "no letter stamped";
}

}  // namespace
}  // namespace tintbox::testing
