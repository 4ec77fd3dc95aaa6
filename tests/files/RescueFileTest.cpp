// SPDX-License-Identifier: GPL-2.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/ArtFiles.h"
#include "files/RescueFile.h"
#include "files/ScreenFiles.h"
#include "formats/ScreenFormats.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

namespace fs = std::filesystem;

class RescueFileTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    base = fs::temp_directory_path() / ("tintbox-rescue-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base / "work");
    fs::create_directories(base / "home");
    fs::create_directories(base / "temp");
  }
  void TearDown() override { fs::remove_all(base); }

  void DrawSomething() {
    SetCell(1, 1, 14, 1, 'H');
    SetCell(2, 1, 14, 1, 'i');
    SetCell(80, 24, 15, 3, 0xDB);
    SetCell(40, 12, 12, 0, 0x01);  // a face among the control glyphs
  }

  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path base;
};

TEST_F(RescueFileTest, ThePageComesBackExactlyFromTheRescueFile) {
  DrawSomething();
  PrepareRescue((base / "work").c_str(), (base / "home").c_str(), (base / "temp").c_str());
  const char* name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(fs::path(name), base / "work" / "RESCUE.HTC");

  PageGrid saved = Page;
  ClearPage();
  DecodeHeartIntoPage(Contents(name), Page);
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) {
      EXPECT_EQ(Page(c, r).character, saved(c, r).character) << c << "," << r;
      EXPECT_EQ(Page(c, r).fore, saved(c, r).fore) << c << "," << r;
      EXPECT_EQ(Page(c, r).back, saved(c, r).back) << c << "," << r;
    }
  EXPECT_EQ(Contents(name), HeartScreenBytes(saved));
}

TEST_F(RescueFileTest, TheRescueFileIsWhatSavingInHeartCodeWrites) {
  // Every cell in another pair than its neighbour: the longest heart code a page can have.
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) SetCell(c, r, (c + r) % 2 ? 14 : 15, 1, static_cast<uint8_t>('a' + c % 26));
  PrepareRescue((base / "work").c_str(), (base / "home").c_str(), (base / "temp").c_str());
  const char* name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  ASSERT_EQ(WriteHeartScreen((base / "home" / "SAVED.HTC").string()), FileFault::None);
  std::string saved = Contents(base / "home" / "SAVED.HTC");
  EXPECT_EQ(Contents(name), saved);
  EXPECT_EQ(saved.substr(saved.size() - 5), std::string("\x03" "4c\x03" "0"));  // nothing cut off
}

TEST_F(RescueFileTest, APageHeartCodeCannotHoldIsRescuedAsBinaryTextWithItsRecord) {
  // An art file's page: colours no pair has, a bright background, 30 rows and a record.
  SauceRecord read = SauceRecord::Blank();
  SetSauceText(read.title, "Harbour");
  read.comments = {std::string(64, 'c')};
  Page.sauce = read;
  Page.brightBackgrounds = true;
  SetPageHeight(Page, 30);
  SetPageCell(1, 1, 4, 1, 'r');      // Red on Blue
  SetPageCell(2, 30, 15, 12, 'b');   // White on bright Red
  PrepareRescue((base / "work").c_str(), (base / "home").c_str(), (base / "temp").c_str());
  const char* name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(fs::path(name), base / "work" / "RESCUE.BIN");

  std::string bytes = Contents(name);
  PageGrid back;
  std::vector<std::string> notices;
  std::string reason;
  ASSERT_TRUE(ReadArtIntoPage(name, bytes, back, notices, reason));
  EXPECT_EQ(back.height, 30);
  EXPECT_TRUE(back.brightBackgrounds);
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 80; ++c) {
      const Cell &a = Page.At(c, r), &b = back.At(c, r);
      ASSERT_TRUE(a.character == b.character && a.fore == b.fore && a.back == b.back) << c << "," << r;
    }
  SaucedFile split = SplitSauce(bytes);
  EXPECT_EQ(SauceText(split.sauce.title), "Harbour");
  EXPECT_EQ(split.sauce.comments, read.comments);
  EXPECT_EQ(split.sauce.fileSize, 30u * 160);
  EXPECT_EQ(split.sauce.dataType, 5);
  EXPECT_EQ(split.sauce.fileType, 40);
  // The record alone is reason enough; a page made here stays heart code.
  ClearPage();
  SetCell(1, 1, 14, 1, 'H');
  Page.sauce = read;
  name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(fs::path(name), base / "work" / "RESCUE1.BIN");
  Page.sauce.reset();
  name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(fs::path(name), base / "work" / "RESCUE.HTC");
  // A heart typed with Ctrl-C (or any byte heart code takes as its own)
  // would come back as a colour code: such a page is rescued as binary text.
  for (uint8_t glyph : {0x03, 0x0A, 0x0D, 0x1A}) {
    SCOPED_TRACE(glyph);
    fs::remove(base / "work" / "RESCUE2.BIN");
    SetCell(2, 1, 7, 0, glyph);
    name = WriteRescueFile();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(fs::path(name), base / "work" / "RESCUE2.BIN");
    EXPECT_EQ(Contents(base / "work" / "RESCUE2.BIN").substr(2, 1), std::string(1, static_cast<char>(glyph)));
  }
}

TEST_F(RescueFileTest, TakenNamesAreNumberedAndNeverReplaced) {
  DrawSomething();
  std::ofstream(base / "work" / "RESCUE.HTC") << "older work";
  std::ofstream(base / "work" / "RESCUE1.HTC") << "older still";
  PrepareRescue((base / "work").c_str(), (base / "home").c_str(), (base / "temp").c_str());

  const char* name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(fs::path(name), base / "work" / "RESCUE2.HTC");
  EXPECT_EQ(Contents(base / "work" / "RESCUE.HTC"), "older work");
  EXPECT_EQ(Contents(base / "work" / "RESCUE1.HTC"), "older still");

  for (int n = 3; n <= 99; ++n) std::ofstream(base / "work" / ("RESCUE" + std::to_string(n) + ".HTC")) << "x";
  name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(fs::path(name), base / "home" / "RESCUE.HTC") << "a full set of names moves on to the home directory";
}

TEST_F(RescueFileTest, ADirectoryThatTakesNoFileFallsBackToHome) {
  DrawSomething();
  // /proc takes no new files, not even from root.
  PrepareRescue("/proc", (base / "home").c_str(), (base / "temp").c_str());
  const char* name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(fs::path(name), base / "home" / "RESCUE.HTC");
  EXPECT_EQ(std::string(RescuePage(15)).rfind("tintbox: the page was saved in ", 0), 0u);
}

TEST_F(RescueFileTest, TheTemporaryDirectoryIsTheLastResortAndAPageNothingTakesIsReported) {
  DrawSomething();
  struct Case {
    const char* current;
    const char* home;
    fs::path temp;
    fs::path rescued;  // empty: nowhere
  } cases[] = {
      {"/proc", "/proc", base / "temp", base / "temp" / "RESCUE.HTC"},
      {"/proc", "", base / "temp", base / "temp" / "RESCUE.HTC"},  // no HOME
      {"/proc", "/proc", "/proc", {}},
      {"", "", "", {}},
  };
  for (const Case& c : cases) {
    fs::remove(base / "temp" / "RESCUE.HTC");
    PrepareRescue(c.current, c.home, c.temp.c_str());
    const char* said = RescueReport();
    ASSERT_NE(said, nullptr) << "nothing said for " << c.current;
    if (c.rescued.empty()) {
      EXPECT_STREQ(said, "tintbox: the page could not be saved: neither the current, the home nor the temporary "
                         "directory took a rescue file\n");
    } else {
      EXPECT_EQ(std::string(said), "tintbox: the page was saved in " + c.rescued.string() + "\n");
      EXPECT_EQ(Contents(c.rescued), HeartScreenBytes(Page));
    }
  }
}

// The report is printed on the user's terminal: a directory's name there
// is shown, never obeyed.
TEST_F(RescueFileTest, TheReportShowsControlBytesInTheDirectorysNameAsEscapes) {
  DrawSomething();
  fs::path hostile = base / "e\x1b]0;PWNED\x07\xff";
  fs::create_directories(hostile);
  PrepareRescue(hostile.c_str(), (base / "home").c_str(), (base / "temp").c_str());
  const char* said = RescueReport();
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(std::string(said),
            "tintbox: the page was saved in " + base.string() + "/e\\x1b]0;PWNED\\x07\\xff/RESCUE.HTC\n");
  EXPECT_EQ(Contents(hostile / "RESCUE.HTC"), HeartScreenBytes(Page));
}

TEST_F(RescueFileTest, ABlankPageWritesNothing) {
  PrepareRescue((base / "work").c_str(), (base / "home").c_str(), (base / "temp").c_str());
  EXPECT_EQ(WriteRescueFile(), nullptr);
  EXPECT_EQ(RescuePage(1), nullptr);
  EXPECT_EQ(RescueReport(), nullptr);
  EXPECT_TRUE(fs::is_empty(base / "work"));
  EXPECT_TRUE(fs::is_empty(base / "home"));
}

}  // namespace
}  // namespace tintbox::testing
