// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/FileDialog.h"

#include "files/FilesFixture.h"

namespace tintbox::testing {
namespace {

class FileDialogTest : public FilesTest {
 protected:
  std::string Read(const Keys& keys) {
    std::string name = "(unfinished)";
    RunWith(keys, [&] { name = ReadFileName(); });
    return name;
  }
};

TEST_F(FileDialogTest, TheFieldTakesNameCharactersOnlyAndGivesCapitals) {
  EXPECT_EQ(Read(Keys{Text("a0b1:!\\_.-/* 9"), Ch(0xCD), Enter}), "AB1:!\\_.9\xCD");
  EXPECT_EQ(ScreenText(13, 18, 12), "ab1:!\\_.9\xCD  ");
  EXPECT_EQ(ScreenAttr(13, 18), Attr(14, 0));
}

// A name typed in the field is of code page 437, as the screen shows it; the
// host's names are UTF-8.
TEST_F(FileDialogTest, ATypedNameIsTheHostsInUtf8) {
  EXPECT_EQ(DialogHostPath("A\xCD" "B"), "A\xE2\x95\x90" "B");  // the double line, ═
  EXPECT_EQ(DialogHostPath("ART\\caf\x82 \xE0\xC4.ANS"), "ART/caf\xC3\xA9 \xCE\xB1\xE2\x94\x80.ANS");  // é α ─
}

TEST_F(FileDialogTest, The51stCharacterIsRefused) {
  EXPECT_EQ(Read(Keys{Text(std::string(60, 'q')), Enter}), std::string(50, 'Q'));
  EXPECT_EQ(ScreenText(13, 18, 51), std::string(50, 'q') + " ");
}

TEST_F(FileDialogTest, ExtendedKeysTypeTheirScanCodes) {
  EXPECT_EQ(Read(Keys{Left, Home, Enter}), "KG");
}

TEST_F(FileDialogTest, BackspaceAndAnEmptyEnter) {
  EXPECT_EQ(Read(Keys{Enter, Backspace, Text("AB"), Backspace, Text("C"), Enter}), "AC");
  EXPECT_EQ(ScreenText(13, 18, 3), "AC ");
}

TEST_F(FileDialogTest, TheFindResultShowsFor150Milliseconds) {
  WriteHostFile(dir / "cat.htc", "x");
  RunWith(Keys{}, [] {
    ShowFindResult("CAT.HTC");
    ShowFindResult("DOG.HTC");
  });
  ASSERT_EQ(device.frames.size(), 2u);
  EXPECT_EQ(device.frames[0].ms, 150u);
  EXPECT_EQ(FrameText(device.frames[0].screen, 13, 18, 21), "File has been found. ");
  EXPECT_EQ(FrameAttr(device.frames[0].screen, 13, 18), Attr(10, 0));
  EXPECT_EQ(device.frames[1].ms, 150u);
  EXPECT_EQ(FrameText(device.frames[1].screen, 13, 18, 24), "File could not be found.");
}

TEST_F(FileDialogTest, OverwritingAsksUntilYesOrNo) {
  WriteHostFile(dir / "cat.htc", "x");
  bool answer = false;
  RunWith(Keys{Text("q"), Enter, Text("y")}, [&] { answer = ConfirmOverwrite("CAT.HTC"); });
  EXPECT_TRUE(answer);
  EXPECT_EQ(ScreenText(13, 18, 38), "File already exists.  Continue (Y/N): ");
  RunWith(Keys{Text("N")}, [&] { answer = ConfirmOverwrite("CAT.HTC"); });
  EXPECT_FALSE(answer);
  EXPECT_EQ(device.KeysLeft(), 0u);
  RunWith(Keys{}, [&] { answer = ConfirmOverwrite("NEW.HTC"); });  // asks nothing
  EXPECT_TRUE(answer);
}

TEST_F(FileDialogTest, TheBoxAndItsLines) {
  RunWith(Keys{}, [] { FileDialogBox("one", "two", "three", "four"); });
  EXPECT_EQ(ScreenChar(10, 10), 0xDB);
  EXPECT_EQ(ScreenChar(70, 20), 0xDB);
  EXPECT_EQ(ScreenText(13, 12, 3), "one");
  EXPECT_EQ(ScreenText(13, 14, 3), "two");
  EXPECT_EQ(ScreenText(13, 15, 5), "three");
  EXPECT_EQ(ScreenText(13, 16, 4), "four");
  EXPECT_EQ(ScreenAttr(13, 16), Attr(15, 7));
}

}  // namespace
}  // namespace tintbox::testing
