// SPDX-License-Identifier: GPL-2.0-or-later
#include <filesystem>

#include "files/FilesFixture.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

class SaveScreenTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    // A small picture on the page and the screen, and the editing screen.
    SetCell(1, 1, 14, 1, 'H');
    SetCell(2, 1, 14, 1, 'i');
    SetCell(3, 2, 7, 0, 'A');
    SetCell(70, 15, 15, 4, '*');
    RepaintCells(1, 1, 80, 24, 'N');
    StartEditing();
    pageBefore = Page;
    screenBefore = Console.screen;
  }
  // The screen is as before the dialog, but for the file-name section of the status line.
  void ExpectScreenAsBefore() {
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        if (r == 25 && c >= 34 && c <= 45) continue;
        ASSERT_EQ(Console.screen.cells[(r - 1) * 80 + c - 1], screenBefore.cells[(r - 1) * 80 + c - 1])
            << "column " << c << " row " << r;
      }
    EXPECT_EQ(Console.screen.cursorX, screenBefore.cursorX);
    EXPECT_EQ(Console.screen.cursorY, screenBefore.cursorY);
  }
  void ExpectPageAsBefore() { EXPECT_EQ(HeartScreenBytes(Page), HeartScreenBytes(pageBefore)); }
  bool ShowedFor150ms(std::string_view message) {
    for (const Frame& f : device.frames)
      if (f.ms == 150 && FrameText(f.screen, 13, 18, static_cast<int>(message.size())) == message) return true;
    return false;
  }

  PageGrid pageBefore;
  ScreenImage screenBefore;
};

TEST_F(SaveScreenTest, ANewNameIsNotFoundThenWrittenInTheChosenFormat) {
  Run(Keys{Alt('S'), Text("cat.htc"), Enter, Text("h")});
  EXPECT_TRUE(ShowedFor150ms("File could not be found."));
  EXPECT_EQ(ReadHostFile(dir / "CAT.HTC"), HeartScreenBytes(Page));
  EXPECT_EQ(EditorState.fileName, "CAT.HTC");
  EXPECT_EQ(ScreenText(34, 25, 12), "CAT.HTC     ");
  ExpectScreenAsBefore();
  ExpectPageAsBefore();
}

TEST_F(SaveScreenTest, EachFormatKeyAndItsExtendedKey) {
  struct Case {
    Key key;
    std::string (*bytes)(const PageGrid&);
  } cases[] = {
      {Ch('a'), AnsiScreenBytes}, {Ch('A'), AnsiScreenBytes}, {Ch('h'), HeartScreenBytes},
      {Up, HeartScreenBytes},     {Ch('p'), PlainScreenBytes}, {Down, PlainScreenBytes},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "OUT.X");
    Run(Keys{Alt('S'), Text("OUT.X"), Enter, Text("qz1"), c.key});
    EXPECT_EQ(ReadHostFile(dir / "OUT.X"), c.bytes(Page));
  }
}

// ANSI has no palette: a page whose palette was changed asks whether its
// colours go as 24-bit codes (Y) or as the colour numbers alone (N).
TEST_F(SaveScreenTest, AnAnsiSaveOfAChangedPaletteAsksHowToWriteIt) {
  Page.palette[14] = RgbColor{0xf3, 0x82, 0x04};
  Run(Keys{Alt('S'), Text("own.ans"), Enter, Text("a")});
  EXPECT_EQ(ScreenText(13, 18, 51), "Write the palette's colours as 24-bit codes (Y/N): ");
  EXPECT_FALSE(std::filesystem::exists(dir / "OWN.ANS")) << "nothing is written before the answer";
  Run(Keys{Alt('S'), Text("own.ans"), Enter, Text("ay")});
  EXPECT_EQ(ReadHostFile(dir / "OWN.ANS"), AnsiScreenBytes(Page));
  EXPECT_NE(ReadHostFile(dir / "OWN.ANS").find("243;130;4t"), std::string::npos) << "the changed colour as its code";
  Run(Keys{Alt('S'), Text("vga.ans"), Enter, Text("an")});
  PageGrid inVga = Page;
  inVga.palette = VgaPalette;
  EXPECT_EQ(ReadHostFile(dir / "VGA.ANS"), AnsiScreenBytes(inVga));
  EXPECT_EQ(Page.palette[14], (RgbColor{0xf3, 0x82, 0x04})) << "the page keeps its palette";
  // A page of the VGA's palette is written at once, as ever.
  Page.palette = VgaPalette;
  Run(Keys{Alt('S'), Text("plain.ans"), Enter, Text("a")});
  EXPECT_EQ(ReadHostFile(dir / "PLAIN.ANS"), AnsiScreenBytes(Page));
}

TEST_F(SaveScreenTest, SavingWorksInDrawModeToo) {
  Run(Keys{Alt('D'), Alt('S'), Text("X.HTC"), Enter, Text("h")});
  EXPECT_TRUE(EditorState.drawMode);
  EXPECT_EQ(ReadHostFile(dir / "X.HTC"), HeartScreenBytes(Page));
}

TEST_F(SaveScreenTest, EscAtTheFormatPromptWritesNothingButTakesTheName) {
  Run(Keys{Alt('S'), Text("OUT.X"), Enter, Esc});
  EXPECT_EQ(EntriesInDir(), 0u);
  EXPECT_EQ(EditorState.fileName, "OUT.X");
  ExpectScreenAsBefore();
}

TEST_F(SaveScreenTest, TheCancelWordInSmallLettersCancels) {
  Run(Keys{Alt('S'), Text("done!"), Enter});
  EXPECT_EQ(EntriesInDir(), 0u);
  EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
  EXPECT_TRUE(device.frames.empty());  // no find result for the cancel word
  ExpectScreenAsBefore();
  EXPECT_EQ(ScreenText(34, 25, 12), "NEW_FILE.000");
}

TEST_F(SaveScreenTest, AnExistingNameIsFoundAndNeedsAYes) {
  WriteHostFile(dir / "cat.htc", "old");
  Run(Keys{Alt('S'), Text("CAT.HTC"), Enter, Text("n")});
  EXPECT_TRUE(ShowedFor150ms("File has been found."));
  EXPECT_EQ(ScreenText(13, 18, 55), std::string(55, ' '));  // the field, asked again
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "old");

  Run(Keys{Alt('S'), Text("CAT.HTC"), Enter, Text("xy"), Text("p")});
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), PlainScreenBytes(Page));
  EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(SaveScreenTest, ALongNameIsWrittenInFullAndShownCut) {
  std::filesystem::create_directory(dir / "art");
  Run(Keys{Alt('S'), Text("C:ART\\PICTURES.HTC"), Enter, Text("h")});
  EXPECT_EQ(ReadHostFile(dir / "art" / "PICTURES.HTC"), HeartScreenBytes(Page));
  EXPECT_EQ(EditorState.fileName, "C:ART\\PICTUR");
  EXPECT_EQ(ScreenText(34, 25, 12), "C:ART\\PICTUR");
}

TEST_F(SaveScreenTest, AFailedSaveSaysWhyWaitsAndChangesNothing) {
  std::filesystem::create_directory(dir / "art");
  WriteHostFile(dir / "cat.htc", "old");
  struct Case {
    Keys name;
    std::string message;
  } cases[] = {
      {Keys{Text("NOPE\\X.HTC"), Enter}, "Not saved: no such directory.  Press a key."},
      {Keys{Text("CAT.HTC\\X.HTC"), Enter}, "Not saved: no such directory.  Press a key."},
      {Keys{Text("ART"), Enter}, "Not saved: that name is a directory.  Press a key."},
      {Keys{Text("\\DEV\\FULL"), Enter, Text("y")}, "Not saved: the disk is full.  Press a key."},
  };
  for (const Case& c : cases) {
    Run(Keys{Alt('S'), c.name, Text("h")});
    EXPECT_EQ(ScreenText(13, 18, static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(ScreenAttr(13, 18), Attr(10, 0));
    EXPECT_EQ(ScreenText(13, 12, 21), "Saving your new file:");  // still in the dialog

    int column = EditorState.cursorColumn;
    Run(Keys{Alt('S'), c.name, Text("h"), Space, Right});
    EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
    EXPECT_EQ(EditorState.cursorColumn, column + 1);  // past the message, keys are the editor's again
  }
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "old");
  EXPECT_EQ(EntriesInDir(), 2u);
  ExpectPageAsBefore();
}

// Run as root, permission bits are no bar; /sys refuses new files even to root.
TEST_F(SaveScreenTest, ADirectoryThatMayNotBeWrittenIsReported) {
  if (!std::filesystem::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys/kernel here";
  Run(Keys{Alt('S'), Text("\\SYS\\KERNEL\\X.HTC"), Enter, Text("a")});
  EXPECT_EQ(ScreenText(13, 18, 43), "Not saved: permission denied.  Press a key.");
}

}  // namespace
}  // namespace tintbox::testing
