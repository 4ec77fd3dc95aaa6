// SPDX-License-Identifier: GPL-2.0-or-later
#include <filesystem>

#include "files/FilesFixture.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

class ViewScreenTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    SetCell(10, 10, 12, 0, 'Z');
    RepaintCells(1, 1, 80, 24, 'N');
    StartEditing();
    pageBytes = HeartScreenBytes(Page);
    screenBefore = Console.screen;
  }
  static std::string Lines(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
      if (i > 1) bytes += "\r\n";
      bytes += "\x03" "J" "line " + std::to_string(i);
    }
    return bytes;
  }

  std::string pageBytes;
  ScreenImage screenBefore;
};

TEST_F(ViewScreenTest, AFullFileFillsRows1To24AndRow25CarriesThePrompt) {
  WriteHostFile(dir / "cat.htc", Lines(24));
  Run(Keys{Alt('V'), Text("cat.htc"), Enter});
  EXPECT_EQ(ScreenText(1, 1, 7), "line 1 ");
  EXPECT_EQ(ScreenAttr(1, 1), Attr(14, 1));
  EXPECT_EQ(ScreenAttr(7, 1), Attr(7, 0));  // what the file does not reach is cleared
  EXPECT_EQ(ScreenText(1, 24, 7), "line 24");
  EXPECT_EQ(ScreenText(1, 25, 13), "File: CAT.HTC");
  EXPECT_EQ(ScreenAttr(1, 25), Attr(8, 7));
  EXPECT_EQ(ScreenText(47, 25, 27), "Press spacebar to continue.");
  EXPECT_EQ(ScreenAttr(80, 25), Attr(8, 7));
}

TEST_F(ViewScreenTest, ALongerFileScrollsAndThePromptCoversItsLastRow) {
  WriteHostFile(dir / "cat.htc", Lines(30));
  Run(Keys{Alt('V'), Text("CAT.HTC"), Enter});
  EXPECT_EQ(ScreenText(1, 1, 7), "line 6 ");
  EXPECT_EQ(ScreenText(1, 24, 7), "line 29");
  EXPECT_EQ(ScreenText(1, 25, 13), "File: CAT.HTC");
}

TEST_F(ViewScreenTest, AFileOfManyMegabytesShowsItsLastRows) {
  std::string bytes = Lines(125000);
  ASSERT_GT(bytes.size(), 1u << 20);
  WriteHostFile(dir / "cat.htc", bytes);
  Run(Keys{Alt('V'), Text("CAT.HTC"), Enter});
  EXPECT_EQ(ScreenText(1, 1, 12), "line 124976 ");
  EXPECT_EQ(ScreenText(1, 24, 12), "line 124999 ");
  EXPECT_EQ(ScreenAttr(1, 24), Attr(14, 1));
  EXPECT_EQ(ScreenText(1, 25, 13), "File: CAT.HTC");
}

TEST_F(ViewScreenTest, TheViewEndsAtAnEndMarkPastTheFirstPieces) {
  // Without the mark the view would scroll two more rows.
  WriteHostFile(dir / "cat.htc", Lines(100000) + "\r\n\x1A\r\nhidden\r\nmore");
  Run(Keys{Alt('V'), Text("CAT.HTC"), Enter});
  EXPECT_EQ(ScreenText(1, 24, 12), "line 100000 ");
}

TEST_F(ViewScreenTest, ALineOf80CharactersWrapsOnceBeforeItsCr) {
  WriteHostFile(dir / "cat.htc", std::string(80, 'a') + "\r\nb" + std::string(85, 'c') + "\r\nd");
  Run(Keys{Alt('V'), Text("CAT.HTC"), Enter});
  EXPECT_EQ(ScreenText(1, 1, 80), std::string(80, 'a'));
  EXPECT_EQ(ScreenText(1, 2, 2), "bc");
  EXPECT_EQ(ScreenText(1, 3, 7), "cccccc ");
  EXPECT_EQ(ScreenText(1, 4, 2), "d ");
}

TEST_F(ViewScreenTest, KeysOtherThanTheSpaceBarDoNothing) {
  WriteHostFile(dir / "cat.htc", Lines(3));
  Run(Keys{Alt('V'), Text("CAT.HTC"), Enter, Enter, Esc, Text("x"), Right});
  EXPECT_EQ(ScreenText(47, 25, 27), "Press spacebar to continue.");
  EXPECT_TRUE(device.tones.empty());
}

TEST_F(ViewScreenTest, AltDCountsAsTheSpaceBarAndTheBoxComesBackOverTheFile) {
  WriteHostFile(dir / "cat.htc", Lines(3));
  Run(Keys{Alt('V'), Text("CAT.HTC"), Enter, Alt('D')});
  ASSERT_EQ(device.tones.size(), 1u);
  EXPECT_EQ(device.tones[0].hz, 1000u);
  EXPECT_EQ(device.tones[0].ms, 10u);
  EXPECT_EQ(ScreenText(13, 12, 19), "How to view a file:");
  EXPECT_EQ(ScreenText(1, 1, 6), "line 1");
}

TEST_F(ViewScreenTest, TheCancelWordBringsTheEditingScreenBackAfterAnyNumberOfFiles) {
  WriteHostFile(dir / "cat.htc", Lines(3));
  WriteHostFile(dir / "dog.htc", Lines(30));
  Run(Keys{Alt('V'), Text("CAT.HTC"), Enter, Space, Text("dog.htc"), Enter, Space, Text("done!"), Enter});
  EXPECT_EQ(device.tones.size(), 2u);
  EXPECT_EQ(Console.screen.cells, screenBefore.cells);
  EXPECT_EQ(HeartScreenBytes(Page), pageBytes);
  EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
}

TEST_F(ViewScreenTest, TheCancelWordAtOnceShowsNothing) {
  Run(Keys{Alt('V'), Text("DONE!"), Enter});
  EXPECT_EQ(Console.screen.cells, screenBefore.cells);
  EXPECT_TRUE(device.frames.empty());
}

TEST_F(ViewScreenTest, AFileThatCannotBeReadIsReported) {
  Run(Keys{Alt('V'), Text("\\PROC\\SELF\\MEM"), Enter});
  EXPECT_EQ(ScreenText(13, 18, 37), "File could not be read.  Press a key.");
}

TEST_F(ViewScreenTest, AfterAFileThatCannotBeReadTheFieldIsAskedAgain) {
  Run(Keys{Alt('V'), Text("\\PROC\\SELF\\MEM"), Enter, Space});
  EXPECT_EQ(ScreenText(13, 12, 19), "How to view a file:");
  EXPECT_EQ(ScreenText(13, 18, 37), std::string(37, ' '));
}

TEST_F(ViewScreenTest, AfterAFileThatCannotBeReadTheCancelWordRestoresTheScreen) {
  Run(Keys{Alt('V'), Text("\\PROC\\SELF\\MEM"), Enter, Space, Text("DONE!"), Enter});
  EXPECT_EQ(Console.screen.cells, screenBefore.cells);
}

}  // namespace
}  // namespace tintbox::testing
