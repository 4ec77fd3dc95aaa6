// SPDX-License-Identifier: GPL-2.0-or-later
#include <filesystem>

#include "files/FilesFixture.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

class LoadScreenTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    // A picture to load, then a different page being edited.
    SetCell(1, 1, 14, 1, 'H');
    SetCell(2, 1, 14, 1, 'i');
    SetCell(80, 24, 15, 3, '#');
    picture = Page;
    WriteHostFile(dir / "cat.htc", HeartScreenBytes(Page));
    ClearPage();
    SetCell(10, 10, 12, 0, 'Z');
    RepaintCells(1, 1, 80, 24, 'N');
    EditorState.insertMode = false;
    EditorState.colorPairIndex = 6;
    EditorState.foreColor = 12;
    EditorState.cursorColumn = 5;
    EditorState.cursorRow = 7;
    StartEditing();
    editing = Page;
    screenBefore = Console.screen;
  }
  static bool SamePage(const PageGrid& a, const PageGrid& b) {
    return HeartScreenBytes(a) == HeartScreenBytes(b);
  }

  PageGrid picture, editing;
  ScreenImage screenBefore;
};

TEST_F(LoadScreenTest, AFoundFileReplacesThePageAndResetsTheEditingState) {
  Run(Keys{Alt('L'), Text("cat.htc"), Enter});
  EXPECT_TRUE(SamePage(Page, picture));
  EXPECT_EQ(Page(10, 10).character, ' ');
  EXPECT_EQ(EditorState.fileName, "CAT.HTC");
  EXPECT_EQ(EditorState.cursorColumn, 40);
  EXPECT_EQ(EditorState.cursorRow, 12);
  EXPECT_EQ(EditorState.colorPairIndex, 0);
  EXPECT_EQ(EditorState.foreColor, 7);
  EXPECT_TRUE(EditorState.insertMode);
  // The screen shows the loaded page and the new name.
  EXPECT_EQ(ScreenText(1, 1, 3), "Hi ");
  EXPECT_EQ(ScreenAttr(1, 1), Attr(14, 1));
  EXPECT_EQ(ScreenChar(80, 24), '#');
  EXPECT_EQ(ScreenChar(10, 10), ' ');
  EXPECT_EQ(ScreenText(34, 25, 12), "CAT.HTC     ");
}

TEST_F(LoadScreenTest, TheColourSampleShowsTheResetColours) {
  ASSERT_EQ(ScreenAttr(15, 25), Attr(12, 0));  // the colours being edited with
  Run(Keys{Alt('L'), Text("cat.htc"), Enter});
  EXPECT_EQ(ScreenText(15, 25, 15), " CURRENT COLOR ");
  for (int column = 15; column <= 29; ++column) EXPECT_EQ(ScreenAttr(column, 25), Attr(7, 0)) << column;
}

TEST_F(LoadScreenTest, AMissingNameIsRefusedAndAskedAgain) {
  Run(Keys{Alt('L'), Text("DOG.HTC"), Enter});
  bool refused = false;
  for (const Frame& f : device.frames)
    refused |= f.ms == 150 && FrameText(f.screen, 13, 18, 24) == "File could not be found.";
  EXPECT_TRUE(refused);
  EXPECT_EQ(ScreenText(13, 18, 24), std::string(24, ' '));  // the emptied field
  EXPECT_EQ(ScreenText(13, 12, 15), "Loading a file:");
  EXPECT_TRUE(SamePage(Page, editing));
}

TEST_F(LoadScreenTest, AFileThatCannotBeReadKeepsThePageAndItsName) {
  // Found, but its first bytes can never be read.
  Run(Keys{Alt('L'), Text("\\PROC\\SELF\\MEM"), Enter});
  EXPECT_EQ(ScreenText(13, 18, 37), "File could not be read.  Press a key.");
  Run(Keys{Alt('L'), Text("\\PROC\\SELF\\MEM"), Enter, Space, Text("Done!"), Enter});
  EXPECT_TRUE(SamePage(Page, editing));
  EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
  EXPECT_FALSE(EditorState.insertMode);
  EXPECT_EQ(EditorState.cursorColumn, 5);
}

TEST_F(LoadScreenTest, TheCancelWordLeavesEverythingAlone) {
  Run(Keys{Alt('L'), Text("done!"), Enter});
  EXPECT_TRUE(SamePage(Page, editing));
  EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
  EXPECT_EQ(EditorState.cursorColumn, 5);
  EXPECT_EQ(Console.screen.cells, screenBefore.cells);
}

TEST_F(LoadScreenTest, ThePictureMayStartPastTheFirstMegabyte) {
  // Colour codes place nothing: the first character comes after 1.5 MB.
  std::string bytes;
  for (int i = 0; i < 750000; ++i) bytes += "\x03" "1";
  bytes += "\x03" "2Hi\r\nthere";
  WriteHostFile(dir / "big.htc", bytes);
  Run(Keys{Alt('L'), Text("BIG.HTC"), Enter});
  EXPECT_EQ(Page(1, 1).character, 'H');
  EXPECT_EQ(Page(2, 1).character, 'i');
  EXPECT_EQ(Page(1, 2).character, 't');
  EXPECT_EQ(Page(1, 1).fore, HeartCodeColors('2').fore);
  EXPECT_EQ(Page(1, 1).back, HeartCodeColors('2').back);
  EXPECT_EQ(ScreenText(1, 2, 5), "there");
}

TEST_F(LoadScreenTest, AnyFileLoadsAsHeartCode) {
  WriteHostFile(dir / "notes.txt", "plain\r\ntext");
  Run(Keys{Alt('L'), Text("NOTES.TXT"), Enter});
  EXPECT_EQ(ScreenText(1, 2, 4), "text");
  EXPECT_EQ(Page(1, 2).fore, 7);
  EXPECT_EQ(Page(1, 2).back, 0);
}

}  // namespace
}  // namespace tintbox::testing
