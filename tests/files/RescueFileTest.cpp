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
#include "support/Allocations.h"
#include "support/EditorTest.h"
#include "support/TempDir.h"

namespace tintbox::testing {
namespace {

namespace fs = std::filesystem;

class RescueFileTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fs::create_directories(base / "work");
    fs::create_directories(base / "home");
    fs::create_directories(base / "temp");
  }
  void DrawSomething() {
    SetCell(1, 1, 14, 1, 'H');
    SetCell(2, 1, 14, 1, 'i');
    SetCell(80, 24, 15, 3, 0xDB);
    SetCell(40, 12, 12, 0, 0x01);  // a face among the control glyphs
  }

  static std::string Contents(const fs::path& file) { return ReadHostFile(file); }

  TempDir temp{"rescue"};
  const fs::path& base = temp.path();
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

// Cells in many colours with 24-bit colours of their own beside them, on
// rows enough that their escapes are many times the rescue's buffer.
void PaintOwnColors(int width, int height) {
  Page = ResizedPage(Page, width, height);
  for (int r = 1; r <= height; ++r)
    for (int c = 1; c <= width; ++c) {
      const RgbColor fore{static_cast<uint8_t>(c * 2), static_cast<uint8_t>(r), 90};
      const RgbColor back{static_cast<uint8_t>(r * 3), 20, static_cast<uint8_t>(c)};
      Page.At(c, r) = Cell{NearestPaletteIndex(VgaPalette, fore), NearestPaletteIndex(VgaPalette, back, 8),
                           static_cast<uint8_t>('A' + (c + r) % 26)};
      SetCellRgb(Page, c, r, CellRgb{fore, r % 2 ? std::optional<RgbColor>(back) : std::nullopt});
    }
}

// An XBin's page: a palette and a font of its own.
void PaintOwnPaletteAndFont() {
  Page.palette[1] = RgbColor{0x10, 0x20, 0xff};  // colours of six bits a channel, as XBin holds them
  Page.palette[14] = RgbColor{0xf3, 0x82, 0x04};
  Page.font = PageFont{8, std::string(256 * 8, '\x5a')};
  SetPageCell(1, 1, 14, 1, 'x');
  SetPageCell(80, 24, 7, 0, 0xDB);
}

::testing::AssertionResult SameCells(const PageGrid& a, const PageGrid& b) {
  for (int r = 1; r <= a.height; ++r)
    for (int c = 1; c <= a.width; ++c)
      if (a.At(c, r) != b.At(c, r)) return ::testing::AssertionFailure() << "cell " << c << "," << r << " differs";
  return ::testing::AssertionSuccess();
}

// A page the heart code cannot hold goes where its colours, its palette and
// its font are kept, and is written without allocating, as a signal handler
// must.
TEST_F(RescueFileTest, APageOfItsOwnColoursOrFontIsRescuedWhereTheyAreKept) {
  struct Case {
    const char* name;
    void (*paint)();
    const char* file;
    bool keepsRgb;  // the cells' own colours come back; else the nearest of the sixteen
  } cases[] = {
      {"24-bit colours", [] { PaintOwnColors(80, 200); }, "RESCUE.ANS", true},
      {"24-bit colours on a wide page", [] { PaintOwnColors(132, 30); }, "RESCUE.ANS", true},
      {"24-bit colours over a palette of its own",
       [] {
         PaintOwnColors(80, 24);
         Page.palette[3] = RgbColor{1, 2, 3};
       },
       "RESCUE.ANS", true},
      {"a palette and a font of its own", PaintOwnPaletteAndFont, "RESCUE.XB", false},
      {"a font of its own on a page of 40 columns",
       [] {
         PaintOwnPaletteAndFont();
         Page.palette = VgaPalette;
         SetPageWidth(Page, 40);
       },
       "RESCUE.XB", false},
      {"24-bit colours and a glyph that acts as a control",
       [] {
         PaintOwnColors(80, 24);
         SetPageCell(5, 5, 7, 0, 0x1B);
       },
       "RESCUE.XB", false},
  };
  PrepareRescue((base / "work").c_str(), (base / "home").c_str(), (base / "temp").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearGrid(Page);
    c.paint();
    const size_t before = AllocationsSoFar();
    const char* name = WriteRescueFile();
    EXPECT_EQ(AllocationsSoFar(), before) << "the rescue allocated";
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(fs::path(name), base / "work" / c.file);
    PageGrid back;
    std::vector<std::string> notices;
    std::string reason;
    ASSERT_TRUE(ReadArtIntoPage(name, Contents(name), back, notices, reason)) << reason;
    EXPECT_EQ(back.width, Page.width);
    EXPECT_EQ(back.height, Page.height);
    EXPECT_TRUE(SameCells(Page, back));
    if (c.keepsRgb) {
      EXPECT_EQ(back.rgbCells.size(), Page.rgbCells.size());
      for (int r = 1; r <= Page.height; ++r)
        for (int col = 1; col <= Page.width; ++col) {
          const CellRgb shown = ShownColorsOf(Page, col, r), got = ShownColorsOf(back, col, r);
          ASSERT_TRUE(shown == got) << "the colours of cell " << col << "," << r;
        }
    } else {
      EXPECT_EQ(back.palette, Page.palette);
      EXPECT_EQ(back.font, Page.font);
    }
    fs::remove(name);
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
