// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "editor/StatusLine.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class MainLoopTest : public EditorTest {
 protected:
  void PlaceCursor(int column, int row) {
    EditorState.cursorColumn = static_cast<uint8_t>(column);
    EditorState.cursorRow = static_cast<uint8_t>(row);
  }
};

TEST_F(MainLoopTest, TypedTextLandsAtTheCursorInTheCurrentColours) {
  StartEditing();
  Run(Keys{Text("Hi")});
  EXPECT_EQ(Page(40, 12).character, 'H');
  EXPECT_EQ(Page(41, 12).character, 'i');
  EXPECT_EQ(ScreenText(40, 12, 2), "Hi");
  EXPECT_EQ(ScreenAttr(40, 12), Attr(7, 0));
  EXPECT_EQ(EditorState.cursorColumn, 42);
  EXPECT_EQ(ScreenText(3, 25, 7), "(42,12)");
}

TEST_F(MainLoopTest, StartOfEditingShowsTheWholeStatusLine) {
  RefreshStatus('A');
  EXPECT_EQ(ScreenText(3, 25, 7), "(40,12)");
  EXPECT_EQ(ScreenText(15, 25, 15), " CURRENT COLOR ");
  EXPECT_EQ(ScreenText(34, 25, 12), "NEW_FILE.000");
  EXPECT_EQ(ScreenChar(50, 25), 0xDA);
  EXPECT_EQ(ScreenChar(78, 25), 0xC2);
  ASSERT_EQ(device.frames.size(), 1u);
  EXPECT_EQ(device.frames[0].ms, 75u);
  EXPECT_EQ(FrameText(device.frames[0].screen, 65, 1, 11), " INSERT ON ");
  EXPECT_EQ(ScreenText(65, 1, 11), std::string(11, ' '));
}

struct MoveCase {
  const char* what;
  int column, row;
  Key key;
  int toColumn, toRow;
};

TEST_F(MainLoopTest, CursorKeysMoveWithinThePage) {
  const MoveCase cases[] = {
      {"Up", 10, 10, Up, 10, 9},           {"Up on row 1", 10, 1, Up, 10, 1},
      {"Down", 10, 10, Down, 10, 11},      {"Down on row 24", 10, 24, Down, 10, 24},
      {"Left", 10, 10, Left, 9, 10},       {"Left on column 1", 1, 10, Left, 1, 10},
      {"Right", 10, 10, Right, 11, 10},    {"Right on column 80", 80, 10, Right, 80, 10},
      {"Home", 57, 10, Home, 1, 10},       {"End", 3, 10, End, 80, 10},
      {"PgUp keeps the column", 57, 20, PgUp, 57, 1},
      {"PgDn keeps the column", 57, 3, PgDn, 57, 24},
      {"Enter keeps the column", 57, 3, Enter, 57, 4},
      {"Enter on row 24", 57, 24, Enter, 57, 24},
      {"an unbound extended key", 57, 3, Ext(0x4C), 57, 3},  // keypad 5: Ctrl-End (0x75) moves the view
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    StartEditing();
    PlaceCursor(c.column, c.row);
    Run(Keys{c.key});
    EXPECT_EQ(EditorState.cursorColumn, c.toColumn);
    EXPECT_EQ(EditorState.cursorRow, c.toRow);
    EXPECT_EQ(WhereX(), c.toColumn);  // the refresh after the key puts the text cursor there
    EXPECT_EQ(WhereY(), c.toRow);
    for (int r = 1; r <= 24; ++r) ASSERT_EQ(ScreenText(1, r, 80), std::string(80, ' ')) << "row " << r;
  }
}

TEST_F(MainLoopTest, TypingOnColumn80OverwritesItAndNeverWraps) {
  EditorState.insertMode = false;
  PlaceCursor(79, 5);
  Run(Keys{Text("abc")});
  EXPECT_EQ(Page(79, 5).character, 'a');
  EXPECT_EQ(Page(80, 5).character, 'c');
  EXPECT_EQ(ScreenText(79, 5, 2), "ac");
  EXPECT_EQ(Page(1, 6).character, ' ');
  EXPECT_EQ(ScreenChar(1, 6), ' ');
  EXPECT_EQ(EditorState.cursorColumn, 80);
  EXPECT_EQ(EditorState.cursorRow, 5);
}

// Ctrl with a letter gives its control character; all but Backspace, Tab,
// Enter and Esc are typed into the page and shown as their glyphs.
TEST_F(MainLoopTest, ControlCharactersAreStoredAndShownLikeAnyOther) {
  const uint8_t controls[] = {1, 3, 7, 10, 11, 12, 26, 28, 31, 127};
  for (bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "insert" : "overwrite");
    Restart();
    EditorState.insertMode = insert;
    PlaceCursor(1, 5);
    Keys keys;
    for (uint8_t c : controls) keys = Keys{keys, Ch(c)};
    Run(keys);
    for (int i = 0; i < static_cast<int>(std::size(controls)); ++i) {
      EXPECT_EQ(Page(1 + i, 5).character, controls[i]) << i;
      EXPECT_EQ(ScreenChar(1 + i, 5), controls[i]) << i;
    }
    EXPECT_EQ(EditorState.cursorColumn, 1 + std::size(controls));
    EXPECT_EQ(ScreenText(1, 6, 80), std::string(80, ' '));
    EXPECT_TRUE(device.tones.empty());
  }
}

TEST_F(MainLoopTest, InsTogglesInsertModeWithAFlashAndTheCursorShape) {
  StartEditing();
  Run(Keys{Ins});
  EXPECT_FALSE(EditorState.insertMode);
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
  ASSERT_EQ(device.frames.size(), 1u);
  EXPECT_EQ(FrameText(device.frames[0].screen, 65, 1, 12), " INSERT OFF ");
  Run(Keys{Ins});
  EXPECT_TRUE(EditorState.insertMode);
  EXPECT_EQ(Console.screen.cursorShape, CursorInsert);
  ASSERT_EQ(device.frames.size(), 2u);
  EXPECT_EQ(FrameText(device.frames[1].screen, 65, 1, 11), " INSERT ON ");
}

TEST_F(MainLoopTest, BetweenKeysTheConsoleIsReadyForTyping) {
  EditorState.foreColor = 14;
  EditorState.backColor = 1;
  EditorState.insertMode = false;
  PlaceCursor(20, 7);
  Run(Keys{Right});
  EXPECT_EQ(Console.textAttr, Attr(14, 1));
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
  EXPECT_EQ(Console.windowRight, 79);
  EXPECT_EQ(Console.windowBottom, 24);
  EXPECT_EQ(ScreenText(3, 25, 7), "(21, 7)");
}

}  // namespace
}  // namespace tintbox::testing
