// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include "console/KeyCodes.h"
#include "draw/Draw.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class DrawModeTest : public EditingScreenTest {
 protected:
  // Draws a vertical single line on the page and the screen.
  void PutVerticalLine(int column, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) SetCell(column, row, 7, 0, 0xB3);
    RepaintCells(column, firstRow, column, lastRow, 'N');
  }
  const Key AltD = Alt('D');
};

TEST_F(DrawModeTest, TheFirstSidewaysKeyAfterAltDDrawsWithoutMoving) {
  Run(Keys{AltD, Right});
  EXPECT_EQ(EditorState.cursorColumn, 40);
  EXPECT_EQ(Page(40, 12).character, 0xC4);
  EXPECT_TRUE(EditorState.drawMode);
}

TEST_F(DrawModeTest, RightRightDownTurnsTheSecondLineIntoACorner) {
  Run(Keys{AltD, Right, Right, Down});
  EXPECT_EQ(EditorState.cursorColumn, 41);
  EXPECT_EQ(EditorState.cursorRow, 12);
  EXPECT_EQ(ScreenText(40, 12, 2), "\xC4\xBF");  // ─┐
  EXPECT_EQ(Page(41, 12).character, 0xBF);
  EXPECT_EQ(ScreenChar(41, 13), ' ');
}

TEST_F(DrawModeTest, AFurtherDownMovesAndDrawsAVerticalLine) {
  Run(Keys{AltD, Right, Right, Down, Down});
  EXPECT_EQ(EditorState.cursorRow, 13);
  EXPECT_EQ(ScreenText(40, 12, 2), "\xC4\xBF");
  EXPECT_EQ(Page(41, 13).character, 0xB3);
  EXPECT_EQ(ScreenChar(41, 13), 0xB3);
  EXPECT_EQ(ScreenText(3, 25, 7), "(41,13)");
}

TEST_F(DrawModeTest, UpRightAfterAltDMovesAndThenDrawsAVerticalLine) {
  Run(Keys{AltD, Up, Up});
  EXPECT_EQ(EditorState.cursorRow, 10);
  EXPECT_EQ(Page(40, 11).character, 0xB3);
  EXPECT_EQ(Page(40, 10).character, 0xB3);
  EXPECT_EQ(Page(40, 12).character, ' ');
}

TEST_F(DrawModeTest, CrossingAVerticalLineGivesACross) {
  PutVerticalLine(42, 10, 14);
  Run(Keys{AltD, Right, Right, Right, Right});
  EXPECT_EQ(ScreenText(40, 12, 4), "\xC4\xC4\xC5\xC4");  // ──┼─
  EXPECT_EQ(Page(42, 12).character, 0xC5);
  EXPECT_EQ(Page(42, 11).character, 0xB3);
}

TEST_F(DrawModeTest, DoubleStyleJoinsOnlyDoubleLines) {
  EditorState.charSetNumber = 2;
  PutVerticalLine(41, 9, 11);    // a single line ending just above the path
  SetCell(42, 13, 7, 0, 0xCA);  // ╩ below the path points up at it
  DrawCell(42, 13);
  Run(Keys{AltD, Right, Right, Right, Right, Down, Down});
  EXPECT_EQ(ScreenText(40, 12, 4), "\xCD\xCD\xCB\xBB");  // ══╦╗: the │ above is not joined
  EXPECT_EQ(ScreenText(42, 13, 2), "\xCA\xB9");          // ╩╣: the ╩ points east
  EXPECT_EQ(Page(43, 13).character, 0xB9);
  EXPECT_EQ(Page(41, 11).character, 0xB3);
}

TEST_F(DrawModeTest, TheStyleFollowsTheCharacterSetChosenWhileDrawing) {
  // Stands in for Ctrl-F2 choosing character set 2, reached through the key table.
  BindExtendedKey(scan::CtrlF1 + 1, [](uint8_t) { EditorState.charSetNumber = 2; });
  Run(Keys{AltD, Right, Right, CtrlF(2), Right, Right, Down});
  // ──═╗: the double line does not join the single one to its west.
  EXPECT_EQ(ScreenText(40, 12, 4), "\xC4\xC4\xCD\xBB");
}

TEST_F(DrawModeTest, StopsAtColumn80AndRow24) {
  EditorState.cursorColumn = 79;
  EditorState.cursorRow = 24;
  Run(Keys{AltD, Right, Right, Right, Down, Down});
  EXPECT_EQ(EditorState.cursorColumn, 80);
  EXPECT_EQ(EditorState.cursorRow, 24);
  EXPECT_EQ(Page(79, 24).character, 0xC4);
  EXPECT_EQ(Page(80, 24).character, 0xBF);
  EXPECT_EQ(ScreenText(3, 25, 7), "(80,24)");  // the status line is untouched
  EXPECT_EQ(ScreenChar(12, 25), 0xB3);
}

TEST_F(DrawModeTest, AltDFlashesTheStateAndRestoresRow1FromThePage) {
  for (int column = 60; column <= 80; ++column) SetCell(column, 1, static_cast<uint8_t>(column % 16), 2, 'a');
  RepaintCells(60, 1, 80, 1, 'N');
  Run(Keys{AltD, AltD});
  ASSERT_EQ(device.frames.size(), 2u);
  EXPECT_EQ(device.frames[0].ms, 75u);
  EXPECT_EQ(FrameText(device.frames[0].screen, 64, 1, 13), " DRAWING ON a");
  EXPECT_EQ(FrameText(device.frames[1].screen, 64, 1, 14), " DRAWING OFF a");
  EXPECT_EQ(FrameAttr(device.frames[1].screen, 64, 1), Attr(15, 6));
  for (int column = 60; column <= 80; ++column) {
    EXPECT_EQ(ScreenChar(column, 1), 'a');
    EXPECT_EQ(ScreenAttr(column, 1), Attr(static_cast<uint8_t>(column % 16), 2));
  }
  EXPECT_FALSE(EditorState.drawMode);
  // Back in the main loop the cursor keys only move.
  Run(Keys{Right});
  EXPECT_EQ(EditorState.cursorColumn, 41);
  EXPECT_EQ(Page(40, 12).character, ' ');
  EXPECT_EQ(Page(41, 12).character, ' ');
}

TEST_F(DrawModeTest, EachRunStartsWithTheLineVertical) {
  Run(Keys{AltD, Right, Right, AltD, AltD, Right});
  EXPECT_EQ(EditorState.cursorColumn, 41);  // Right after a new Alt-D turns, so it does not move
  EXPECT_EQ(Page(41, 12).character, 0xC4);
}

TEST_F(DrawModeTest, OtherKeysWorkAsInTheMainLoop) {
  Run(Keys{AltD, Text("Hi"), Enter, Home, Backspace, End, PgUp});
  EXPECT_TRUE(EditorState.drawMode);
  EXPECT_EQ(ScreenText(40, 12, 2), "Hi");
  EXPECT_EQ(device.tones.size(), 1u);  // Backspace at column 1
  EXPECT_EQ(EditorState.cursorColumn, 80);
  EXPECT_EQ(EditorState.cursorRow, 1);
  EXPECT_EQ(ScreenText(3, 25, 7), "(80, 1)");
}

TEST_F(DrawModeTest, AConfirmedClearOfThePageEndsDrawModeSilently) {
  Run(Keys{AltD, Right, Alt('C'), Enter});
  EXPECT_FALSE(EditorState.drawMode);
  EXPECT_EQ(Page(40, 12).character, ' ');
  for (const Frame& frame : device.frames) EXPECT_NE(FrameText(frame.screen, 64, 1, 13), " DRAWING OFF ");
  Run(Keys{Right});
  EXPECT_EQ(Page(41, 12).character, ' ');
}

}  // namespace
}  // namespace tintbox::testing
