// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/ClearAndExit.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class ClearAndExitTest : public EditorTest {
 protected:
  // Some work on the page, in colours, with the cursor and state moved.
  void MakeSomeWork() {
    StartEditing();
    EditorState.foreColor = 14;
    EditorState.backColor = 4;
    EditorState.colorPairIndex = 13;
    EditorState.fileName = "CAT.HTC";
    EditorState.tabSize = 3;
    Run(Keys{Text("Hello"), Ins, Down, Text("World")});
    work = Page;
  }
  bool PageIsWork() const {
    for (int c = 1; c <= PageColumns; ++c)
      for (int r = 1; r <= PageRows; ++r) {
        const Cell &a = Page(c, r), &b = work(c, r);
        if (a.fore != b.fore || a.back != b.back || a.character != b.character) return false;
      }
    return true;
  }
  PageGrid work;
};

struct RefusalCase {
  const char* what;
  Key command;
  Keys answer;
};

TEST_F(ClearAndExitTest, AnsweringNoChangesNothing) {
  const RefusalCase cases[] = {
      {"clear, Esc", Alt('C'), Keys{Esc}},
      {"clear, N Enter", Alt('C'), Keys{Ch('N'), Enter}},
      {"clear, Right Enter", Alt('C'), Keys{Right, Enter}},
      {"exit, Esc", Alt('X'), Keys{Esc}},
      {"exit, n Enter", Alt('X'), Keys{Ch('n'), Enter}},
      {"exit, Left Enter", Alt('X'), Keys{Left, Enter}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    MakeSomeWork();
    const EditorStateRecord state = EditorState;
    const ScreenImage screen = Console.screen;
    EXPECT_NO_THROW(Run(Keys{c.command, c.answer}));
    EXPECT_TRUE(PageIsWork());
    EXPECT_EQ(Console.screen.cells, screen.cells);
    EXPECT_EQ(EditorState.cursorColumn, state.cursorColumn);
    EXPECT_EQ(EditorState.cursorRow, state.cursorRow);
    EXPECT_EQ(EditorState.foreColor, 14);
    EXPECT_EQ(EditorState.backColor, 4);
    EXPECT_EQ(EditorState.fileName, "CAT.HTC");
    EXPECT_FALSE(EditorState.insertMode);
    EXPECT_EQ(Console.textAttr, Attr(14, 4));
    EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);  // shown again by the refresh after the key
    EXPECT_EQ(WhereX(), state.cursorColumn);
    EXPECT_EQ(WhereY(), state.cursorRow);
  }
}

TEST_F(ClearAndExitTest, TheQuestionsAskWhatTheyDo) {
  Run(Keys{Alt('C')});
  EXPECT_EQ(ScreenText(24, 10, 33), " Do you want to clear this page: ");
  Restart();
  Run(Keys{Alt('X')});
  EXPECT_EQ(ScreenText(34, 10, 13), " EXIT TO DOS ");
  EXPECT_EQ(ScreenAttr(34, 10), 14);
  EXPECT_EQ(ScreenAttr(27, 10), 10);
}

TEST_F(ClearAndExitTest, AConfirmedClearStartsAfresh) {
  MakeSomeWork();
  device.frames.clear();
  device.typematic.clear();
  Run(Keys{Alt('C'), Enter});
  for (int c = 1; c <= PageColumns; ++c)
    for (int r = 1; r <= PageRows; ++r) ASSERT_TRUE(IsBlankCell(Page(c, r))) << c << "," << r;
  for (int r = 1; r <= 24; ++r) {
    ASSERT_EQ(ScreenText(1, r, 80), std::string(80, ' ')) << "row " << r;
    ASSERT_EQ(ScreenAttr(1, r), Attr(7, 0)) << "row " << r;
  }
  EXPECT_EQ(EditorState.cursorColumn, 40);
  EXPECT_EQ(EditorState.cursorRow, 12);
  EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
  EXPECT_EQ(EditorState.tabSize, 5);
  EXPECT_EQ(EditorState.colorPairIndex, 0);
  EXPECT_TRUE(EditorState.insertMode);
  EXPECT_EQ(ScreenText(3, 25, 7), "(40,12)");
  EXPECT_EQ(ScreenText(15, 25, 15), " CURRENT COLOR ");
  EXPECT_EQ(ScreenAttr(15, 25), Attr(7, 0));
  EXPECT_EQ(ScreenText(34, 25, 12), "NEW_FILE.000");
  const uint8_t setOne[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4, 0xC1, 0xC2};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(ScreenChar(k < 9 ? 50 + 3 * k : 78, 25), setOne[k]) << "F" << k + 1;
  ASSERT_FALSE(device.frames.empty());
  const Frame& flash = device.frames.back();
  EXPECT_EQ(flash.ms, 75u);
  EXPECT_EQ(FrameText(flash.screen, 65, 1, 11), " INSERT ON ");
  EXPECT_EQ(ScreenText(65, 1, 11), std::string(11, ' '));
  EXPECT_EQ(device.typematic, std::vector<uint8_t>{0x00});
  EXPECT_EQ(Console.screen.cursorShape, CursorInsert);
  EXPECT_EQ(WhereX(), 40);
  EXPECT_EQ(WhereY(), 12);
}

TEST_F(ClearAndExitTest, AConfirmedExitEndsWithCode0OnABlackScreen) {
  MakeSomeWork();
  device.typematic.clear();
  int code = -1;
  try {
    Run(Keys{Alt('X'), Enter});
  } catch (const ProgramEnded& ended) {
    code = ended.code;
  }
  EXPECT_EQ(code, 0);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(ScreenChar(c, r), ' ') << c << "," << r;
      ASSERT_EQ(ScreenAttr(c, r) & 0x70, 0) << c << "," << r;
    }
  EXPECT_EQ(device.shown.cells, Console.screen.cells);  // shown before the end
  EXPECT_EQ(Console.screen.cursorX, 0);
  EXPECT_EQ(Console.screen.cursorY, 21);
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
  EXPECT_EQ(Console.textAttr, Attr(7, 0));
  EXPECT_EQ(device.typematic, std::vector<uint8_t>{0x2C});
}

}  // namespace
}  // namespace tintbox::testing
