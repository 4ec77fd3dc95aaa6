// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include "formats/ArtFiles.h"
#include "files/FilesFixture.h"
#include "formats/Sauce.h"
#include "support/SauceRecords.h"

namespace tintbox::testing {
namespace {

// A record with every field the dialog shows filled in, and bytes that a
// rewrite would change: zero padding in a text field, a comment line padded
// with zero bytes, spare fields and a flag bit the dialog does not show.
SauceRecord FullRecord() {
  SauceRecord s = HarbourRecord();
  s.title[20] = '\0';
  s.title[21] = '\0';
  s.fileSize = 1234;
  s.flags = SauceIceFlag | 2 << 1 | 1 << 3 | 0x20;  // iCE, 9 pixels, legacy aspect, a spare bit
  s.comments = {std::string("first line") + std::string(54, '\0'), std::string(64, 'c')};
  return s;
}

class SauceDialogTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    StartEditing();
  }
  void GiveRecord(const SauceRecord& s) {
    Page.sauce = s;
    Page.brightBackgrounds = (s.flags & SauceIceFlag) != 0;
  }
  SauceRecord Record() const { return Page.sauce.value_or(SauceRecord::Blank()); }
  std::string RecordBytes() const { return Page.sauce ? SauceBytes(*Page.sauce) : std::string(); }
};

TEST_F(SauceDialogTest, EveryFieldComesBackByteForByteWhenLeftAlone) {
  GiveRecord(FullRecord());
  const std::string before = RecordBytes();
  // Straight out with Enter, and again after walking every field and line,
  // stepping each setting round to where it was and typing and taking back.
  Run(Keys{Alt('E'), Enter});
  EXPECT_EQ(RecordBytes(), before);
  Keys walk{Alt('E')};
  for (int field = 0; field < 4; ++field) walk = Keys{walk, Text("x"), Backspace, Down};
  // Six steps bring a setting of two values and one of three back, and so do Left and Space.
  for (int setting = 0; setting < 3; ++setting) walk = Keys{walk, Right, Right, Right, Space, Space, Space, Left, Space, Down};
  walk = Keys{walk, Down, Text("y"), Backspace, Up, Enter};
  Run(walk);
  EXPECT_EQ(RecordBytes(), before);
  EXPECT_TRUE(Page.brightBackgrounds);
}

TEST_F(SauceDialogTest, TypedFieldsAndSettingsAreWhatTheRecordHolds) {
  GiveRecord(FullRecord());
  Run(Keys{Alt('E'), End, Backspace, Backspace, Backspace, Backspace, Backspace, Text("dawn"), Down,  // title
           Home, Text("A. "), Down,                                                                       // author
           Down,                                                                                          // group
           End, Text("50"), Down,                                                                          // font
           Space, Down,                                                                                   // iCE off
           Left, Down,                                                                                    // 8 pixels
           Right, Down,                                                                                   // square
           Down, Alt('I'), Text("third"), Enter});
  SauceRecord s = Record();
  EXPECT_EQ(SauceText(s.title), "Harbour at dawn");
  EXPECT_EQ(std::string(s.title.data(), 35), "Harbour at dawn" + std::string(20, ' '));
  EXPECT_EQ(SauceText(s.author), "A. mira");
  EXPECT_EQ(s.group, FullRecord().group);
  EXPECT_EQ(std::string(s.fontName.data(), 22), "IBM VGA50" + std::string(13, '\0'));
  EXPECT_EQ(s.flags, 1 << 1 | 2 << 3 | 0x20);
  EXPECT_FALSE(Page.brightBackgrounds);
  ASSERT_EQ(s.comments.size(), 3u);
  EXPECT_EQ(s.comments[0], FullRecord().comments[0]);
  EXPECT_EQ(s.comments[1], FullRecord().comments[1]);
  EXPECT_EQ(s.comments[2], "third" + std::string(59, ' '));
  // What the dialog does not show stays.
  EXPECT_EQ(s.tInfo3, 7);
  EXPECT_EQ(s.tInfo4, 0x1234);
  EXPECT_EQ(SauceText(s.date), "19960412");
}

TEST_F(SauceDialogTest, FieldsHoldNoMoreThanTheirBytes) {
  Run(Keys{Alt('E'), Text(std::string(40, 't')), Down, Text(std::string(25, 'a')), Down, Down,
           Text(std::string(30, 'f')), Down, Down, Down, Down, Text(std::string(70, 'c')), Enter});
  SauceRecord s = Record();
  EXPECT_EQ(std::string(s.title.data(), 35), std::string(35, 't'));
  EXPECT_EQ(std::string(s.author.data(), 20), std::string(20, 'a'));
  EXPECT_EQ(std::string(s.fontName.data(), 22), std::string(22, 'f'));
  ASSERT_EQ(s.comments.size(), 1u);
  EXPECT_EQ(s.comments[0], std::string(64, 'c'));
}

TEST_F(SauceDialogTest, EscLeavesTheRecordAndTheScreenAsTheyWere) {
  GiveRecord(FullRecord());
  SetCell(30, 5, 14, 1, 'Q');
  RepaintCells(1, 1, 80, 24, 'N');
  const ScreenImage screen = Console.screen;
  const std::string before = RecordBytes();
  Run(Keys{Alt('E'), Text("changed"), Down, Space, Down, Alt('I'), Esc});
  EXPECT_EQ(RecordBytes(), before);
  EXPECT_TRUE(Page.brightBackgrounds);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(ScreenText(1, row, 80), FrameText(screen, 1, row, 80)) << row;
}

TEST_F(SauceDialogTest, APageWithoutARecordGetsOneOnlyWhenTheUserGivesIt) {
  Run(Keys{Alt('E'), Down, Down, Down, Down, Right, Left, Down, Down, Down, Enter});
  EXPECT_FALSE(Page.sauce.has_value());
  const std::string plain = AnsiFileBytes(Page, "20270101");
  EXPECT_EQ(plain.find('\x1a'), std::string::npos);

  Run(Keys{Alt('E'), Text("Untitled no more"), Enter});
  ASSERT_TRUE(Page.sauce.has_value());
  EXPECT_EQ(SauceText(Record().title), "Untitled no more");
  EXPECT_TRUE(Record().comments.empty());
  const std::string saved = AnsiFileBytes(Page, "20270101");
  SaucedFile file = SplitSauce(saved);
  ASSERT_TRUE(file.hasSauce);
  EXPECT_EQ(SauceText(file.sauce.title), "Untitled no more");
  EXPECT_EQ(SauceText(file.sauce.date), "20270101");
  EXPECT_EQ(file.data, plain);
}

TEST_F(SauceDialogTest, AnEditIsOneStepOfTheHistory) {
  GiveRecord(FullRecord());
  const std::string before = RecordBytes();
  Run(Keys{Alt('E'), Text("!"), Down, Down, Down, Down, Space, Enter});
  const std::string after = RecordBytes();
  ASSERT_NE(after, before);
  EXPECT_FALSE(Page.brightBackgrounds);
  Run(Keys{Alt('U')});
  EXPECT_EQ(RecordBytes(), before);
  EXPECT_TRUE(Page.brightBackgrounds);
  Run(Keys{Alt('R')});
  EXPECT_EQ(RecordBytes(), after);
  EXPECT_FALSE(Page.brightBackgrounds);
}

TEST_F(SauceDialogTest, CommentLinesComeAndGoUpTo255) {
  // Alt-Y on the only line empties it; lines dropped go, the rest close up.
  GiveRecord(FullRecord());
  Run(Keys{Alt('E'), Up, Down, Down, Down, Down, Down, Down, Down, Alt('Y'), Enter});
  ASSERT_EQ(Record().comments.size(), 1u);
  EXPECT_EQ(Record().comments[0], std::string(64, 'c'));

  Keys many{Alt('E'), Tab, Tab, Tab, Tab, Tab, Tab, Tab};
  for (int i = 0; i < 260; ++i) many = Keys{many, Text("n"), Alt('I')};
  Run(Keys{many, Enter});
  EXPECT_EQ(Record().comments.size(), 255u);
  EXPECT_FALSE(device.tones.empty());  // the lines past 255 were refused
}

}  // namespace
}  // namespace tintbox::testing
