// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/TextWindows.h"

#include "console/Console.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class TextWindowsTest : public EditorTest {
 protected:
  // Every screen cell a different character and attribute.
  static void PatternScreen() {
    for (int i = 0; i < ScreenCells; ++i) Console.screen.cells[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 7919);
  }
};

struct ClipCase {
  const char* what;
  int column, row;
  int written;     // cells written
  int firstColumn;  // screen column of the first one
};

TEST_F(TextWindowsTest, WriteTextAtClipsToTheWindowRowAndNeverWraps) {
  // Window of 20 by 6 at screen columns 11..30, rows 5..10.
  const ClipCase cases[] = {
      {"inside", 2, 1, 10, 12},
      {"at W-3 only four fit", 17, 2, 4, 27},
      {"at the last column", 20, 6, 1, 30},
      {"column 0", 0, 2, 0, 0},
      {"row 0", 1, 0, 0, 0},
      {"right of the window", 21, 2, 0, 0},
      {"a row below the window", 1, 7, 0, 0},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    PatternScreen();
    const ScreenImage before = Console.screen;
    SetWindow(11, 5, 30, 10);
    WriteTextAt(c.column, c.row, "0123456789", 0x4E);
    int changed = 0;
    for (int y = 1; y <= ScreenRows; ++y)
      for (int x = 1; x <= ScreenColumns; ++x)
        if (Console.screen.cells[(y - 1) * ScreenColumns + x - 1] != before.cells[(y - 1) * ScreenColumns + x - 1]) {
          ++changed;
          EXPECT_EQ(y, 4 + c.row);
          EXPECT_EQ(ScreenChar(x, y), '0' + (x - c.firstColumn));
          EXPECT_EQ(ScreenAttr(x, y), 0x4E);
        }
    EXPECT_EQ(changed, c.written);
    EXPECT_EQ(Console.textAttr, 0x07);  // direct writes leave the console attribute
  }
}

TEST_F(TextWindowsTest, WriteCharAtRepeatsAndClips) {
  SetWindow(11, 5, 30, 10);
  WriteCharAt(15, 3, 100, 0xDB, 0x1F);
  EXPECT_EQ(ScreenText(25, 7, 6), std::string(6, '\xDB'));
  EXPECT_EQ(ScreenChar(24, 7), ' ');
  EXPECT_EQ(ScreenChar(31, 7), ' ');
  EXPECT_EQ(ScreenChar(11, 8), ' ');
  WriteCharAt(1, 1, 0, 'X', 0x1F);
  EXPECT_EQ(ScreenChar(11, 5), ' ');
}

struct TitleCase {
  const char* what;
  int width;
  int titleLength;
  int shownLength;
  int startColumn;
};

TEST_F(TextWindowsTest, TheTitleIsCentredAndCut) {
  const TitleCase cases[] = {
      {"13 on 27 starts at 8", 27, 13, 13, 8},
      {"even on odd", 27, 12, 12, 8},
      {"longer than W-2 is cut and starts at 2", 20, 30, 18, 2},
      {"never more than 63", 80, 70, 63, 9},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    std::string title;
    for (int i = 0; i < c.titleLength; ++i) title += static_cast<char>('A' + i % 26);
    SetWindow(1, 3, c.width, 8);
    FrameWindow(title, SingleFrame, 0x1E, 0x0B);
    EXPECT_EQ(ScreenText(c.startColumn, 3, c.shownLength), title.substr(0, static_cast<size_t>(c.shownLength)));
    EXPECT_EQ(ScreenAttr(c.startColumn, 3), 0x1E);
    EXPECT_EQ(ScreenChar(c.startColumn - 1, 3), c.startColumn == 2 ? 0xDA : 0xC4);
    EXPECT_EQ(ScreenAttr(c.startColumn - 1, 3), 0x0B);
    EXPECT_EQ(ScreenChar(c.startColumn + c.shownLength, 3), c.startColumn == 2 ? 0xBF : 0xC4);
  }
}

TEST_F(TextWindowsTest, TheFrameTakesTheOutermostCellsAndLeavesTheInside) {
  PatternScreen();
  const uint16_t inside = VideoCell(20, 10);
  SetWindow(11, 5, 30, 12);
  FrameWindow("", SingleFrame, 0x0F, 0x0B);
  EXPECT_EQ(ScreenChar(11, 5), 0xDA);
  EXPECT_EQ(ScreenChar(30, 5), 0xBF);
  EXPECT_EQ(ScreenChar(11, 12), 0xC0);
  EXPECT_EQ(ScreenChar(30, 12), 0xD9);
  EXPECT_EQ(ScreenChar(11, 8), 0xB3);
  EXPECT_EQ(ScreenChar(30, 8), 0xB3);
  EXPECT_EQ(ScreenChar(20, 12), 0xC4);
  EXPECT_EQ(VideoCell(20, 10), inside);
  EXPECT_EQ(WindowBytes(), 18 * 6 * 2);
}

TEST_F(TextWindowsTest, FrameThenUnframeLeavesTheWindowAndCursorAsTheyWere) {
  SetWindow(11, 5, 30, 12);
  GotoXY(4, 3);
  const WindowState before{Console.windowLeft, Console.windowTop, Console.windowRight, Console.windowBottom,
                           Console.screen.cursorX, Console.screen.cursorY, 0};
  FrameWindow(" Title ", SingleFrame, 0x0F, 0x0B);
  EXPECT_EQ(Console.windowLeft, 11);
  EXPECT_EQ(Console.windowTop, 5);
  EXPECT_EQ(Console.windowRight, 28);
  EXPECT_EQ(Console.windowBottom, 10);
  EXPECT_EQ(Console.screen.cursorX, before.cursorColumn);  // framing does not move the cursor
  EXPECT_EQ(Console.screen.cursorY, before.cursorRow);
  UnframeWindow();
  EXPECT_EQ(Console.windowLeft, before.left);
  EXPECT_EQ(Console.windowTop, before.top);
  EXPECT_EQ(Console.windowRight, before.right);
  EXPECT_EQ(Console.windowBottom, before.bottom);
  EXPECT_EQ(Console.screen.cursorX, before.cursorColumn);
  EXPECT_EQ(Console.screen.cursorY, before.cursorRow);
}

TEST_F(TextWindowsTest, SavingAndRestoringWindowTextLeavesTheScreenUnchanged) {
  PatternScreen();
  const ScreenImage before = Console.screen;
  SetWindow(5, 3, 44, 9);
  WindowText saved;
  SaveWindowText(saved);
  EXPECT_EQ(saved.size(), WindowBytes());
  EXPECT_EQ(WindowBytes(), 40 * 7 * 2);
  EXPECT_EQ(saved[0], VideoCell(4, 2) & 0xFF);  // character, then attribute
  EXPECT_EQ(saved[1], VideoCell(4, 2) >> 8);
  FillWindow('#', 0x4F);
  EXPECT_EQ(ScreenText(5, 3, 40), std::string(40, '#'));
  EXPECT_EQ(ScreenAttr(44, 9), 0x4F);
  RestoreWindowText(saved);
  EXPECT_EQ(Console.screen.cells, before.cells);
}

TEST_F(TextWindowsTest, WindowBytesOfTheWholeScreenAndOfThePage) {
  EXPECT_EQ(WindowBytes(), 4000);
  SetWindow(1, 1, 80, 24);
  EXPECT_EQ(WindowBytes(), 3840);
}

TEST_F(TextWindowsTest, WindowStateComesBackWithCursorAndAttribute) {
  SetWindow(11, 5, 30, 12);
  GotoXY(4, 3);
  SetTextAttribute(0x9E);
  WindowState state;
  SaveWindowState(state);
  EXPECT_EQ(state.left, 10);
  EXPECT_EQ(state.cursorColumn, 4);
  SetWindow(1, 1, 80, 25);
  GotoXY(70, 20);
  SetTextAttribute(0x07);
  RestoreWindowState(state);
  EXPECT_EQ(Console.windowLeft, 10);
  EXPECT_EQ(Console.windowBottom, 11);
  EXPECT_EQ(WhereX(), 4);
  EXPECT_EQ(WhereY(), 3);
  EXPECT_EQ(Console.textAttr, 0x9E);
}

TEST_F(TextWindowsTest, APopUpPutsBackWhatItCoveredAndTheFullScreenWindow) {
  PatternScreen();
  const ScreenImage before = Console.screen;
  SetTextAttribute(0x1E);
  PopUp popUp;
  OpenPopUp(popUp, 10, 10, 70, 18);
  FrameWindow(" Tab Setup ", SingleFrame, 0x0F, 0x0B);
  FillWindow(0xDB, 0x09);
  SetTextAttribute(0x4E);
  ClosePopUp(popUp, true);
  EXPECT_EQ(Console.screen.cells, before.cells);
  EXPECT_EQ(Console.windowLeft, 0);
  EXPECT_EQ(Console.windowBottom, 24);
  EXPECT_EQ(Console.textAttr, 0x1E);
}

}  // namespace
}  // namespace tintbox::testing
