// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <set>

#include "ui/Program.h"
#include "ui/Ui.h"
#include "ui/UiTest.h"

namespace tintbox::testing {
namespace {

class StartupTest : public UiTest {};

// Frames of the title: two sweeps of 87 steps with two 7 ms passes each,
// then the two wipes of 36 and 42 steps of 15 ms.
constexpr size_t SweepFrames = 2 * 87;
constexpr size_t LogoFrames = 2 * SweepFrames;
constexpr size_t WipeFrames = 36 + 42;

TEST_F(StartupTest, LogoKeepsWithinItsColumnsAndCharacters) {
  const std::set<uint8_t> allowed = {' ', 0xDB, 0xB1, 0xDC, 0xDF, 0xDD, 0xDE};
  int lastColumn[LogoRowCount] = {};
  int blocks = 0;
  for (int k = 0; k < LogoRowCount; ++k) {
    for (int c = 0; c < LogoWidth; ++c) {
      uint8_t ch = LogoRows[k][c];
      EXPECT_TRUE(allowed.count(ch)) << "row " << k + 1 << " column " << c + 1;
      if (ch != ' ') {
        lastColumn[k] = c + 1;
        ++blocks;
      }
    }
  }
  // The rightward sweep reaches logo row k up to column 86 - k.
  EXPECT_LE(lastColumn[6], 79);
  EXPECT_LE(lastColumn[7], 78);
  for (int k = 0; k < 6; ++k) EXPECT_LE(lastColumn[k], 80);
  EXPECT_GT(blocks, 200);
}

TEST_F(StartupTest, EndsBlankWithTheCursorHomeAndTheTipBoxTakesTheFirstKey) {
  PaintBusyPage();
  RunWith(Keys{Ch('a'), Ch('b')}, StartupSequence);
  EXPECT_EQ(device.KeysLeft(), 1u);  // the tip box read one key
  for (int i = 0; i < ScreenCells; ++i) ASSERT_EQ(Console.screen.cells[i], 0x0720) << "cell " << i;
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
  EXPECT_EQ(Console.textAttr, Attr(7, 0));
  // The last frame is the final wipe step, which only has column 80 left to blank.
  const ScreenImage& last = device.frames.back().screen;
  EXPECT_EQ(FrameText(last, 1, 12, 79), std::string(79, ' '));
}

TEST_F(StartupTest, TipBoxWaitsOnTheBlankScreen) {
  RunWith(Keys{}, StartupSequence);
  EXPECT_EQ(ScreenText(34, 8, 12), " JUST A TIP ");
  for (int row : {1, 7, 18, 25}) EXPECT_EQ(ScreenText(1, row, 80), std::string(80, ' '));
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
}

TEST_F(StartupTest, WaitsAddUpToTheTitlesLength) {
  RunWith(Keys{Ch('a')}, StartupSequence);
  ASSERT_EQ(device.frames.size(), LogoFrames + WipeFrames);
  for (size_t i = 0; i < device.frames.size(); ++i) ASSERT_EQ(device.frames[i].ms, i < LogoFrames ? 7u : 15u) << i;
  EXPECT_EQ(device.now, 3606u);
}

TEST_F(StartupTest, LogoNeverWritesBelowRowNine) {
  RunWith(Keys{Ch('a')}, StartupSequence);
  // Frame LogoFrames is the first wipe step: it shows the last logo pass.
  const ScreenImage& panel = device.frames[0].screen;
  EXPECT_EQ(FrameText(panel, 1, 11, 3), "\xdb\xdf\xdf");
  EXPECT_EQ(FrameText(panel, 78, 24, 1), "\xdb");
  EXPECT_EQ(FrameAttr(panel, 40, 15), Attr(8, 1));
  for (size_t f = 1; f <= LogoFrames; ++f)
    for (int row = 10; row <= 25; ++row)
      ASSERT_EQ(FrameText(device.frames[f].screen, 1, row, 80), FrameText(panel, 1, row, 80))
          << "frame " << f << " row " << row;
}

TEST_F(StartupTest, SweepsDrawASlantedFront) {
  RunWith(Keys{Ch('a')}, StartupSequence);
  // Halfway through the rightward sweep: steps 1..40 are drawn, so logo row k
  // is Lightblue up to column 39 - k and still Blue from the leftward sweep after it.
  const ScreenImage& mid = device.frames[SweepFrames + 2 * 40].screen;
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(FrameAttr(mid, 39 - k, k + 1), Attr(9, 0)) << "row " << k;
    EXPECT_EQ(FrameAttr(mid, 40 - k, k + 1), Attr(1, 0)) << "row " << k;
  }
  // After both sweeps the logo stands whole in Lightblue, as far as the
  // rightward sweep reaches (column 86 - k).
  const ScreenImage& done = device.frames[LogoFrames].screen;
  for (int k = 1; k <= 8; ++k)
    for (int c = 1; c <= std::min(80, 86 - k); ++c) {
      ASSERT_EQ(FrameText(done, c, k + 1, 1)[0], static_cast<char>(LogoRows[k - 1][c - 1]));
      ASSERT_EQ(FrameAttr(done, c, k + 1), Attr(9, 0));
    }
  // During the leftward sweep the first pass of a step shows in Lightblue
  // and the second covers it in Blue: one frame shows the front in Lightblue.
  // At the wait of step 48's second pass its first pass shows: logo row 1
  // columns 45 and 46 in Lightblue, column 47 (step 49) already Blue.
  const ScreenImage& left = device.frames[2 * 40 + 1].screen;
  EXPECT_EQ(FrameAttr(left, 45, 2), Attr(9, 0));
  EXPECT_EQ(FrameAttr(left, 46, 2), Attr(9, 0));
  EXPECT_EQ(FrameAttr(left, 47, 2), Attr(1, 0));
  EXPECT_EQ(FrameAttr(left, 44, 2), Attr(7, 0)) << "not yet drawn";
}

TEST_F(StartupTest, WipesOpenFromTheCentre) {
  RunWith(Keys{Ch('a')}, StartupSequence);
  // Ten steps into the panel wipe: columns 31..49 of rows 12..23 are blank on Blue.
  const ScreenImage& panel = device.frames[LogoFrames + 10].screen;
  EXPECT_EQ(FrameAttr(panel, 31, 12), Attr(15, 1));
  EXPECT_EQ(FrameAttr(panel, 49, 23), Attr(15, 1));
  EXPECT_EQ(FrameAttr(panel, 30, 12), Attr(8, 1));
  EXPECT_EQ(FrameText(panel, 40, 11, 1), "\xdf") << "the frame row stays";
  // The panel wipe stops at columns 5 and 72, leaving the frame's inner edge.
  const ScreenImage& wiped = device.frames[LogoFrames + 36].screen;
  EXPECT_EQ(FrameAttr(wiped, 5, 12), Attr(15, 1));
  EXPECT_EQ(FrameAttr(wiped, 72, 12), Attr(15, 1));
  EXPECT_EQ(FrameAttr(wiped, 73, 12), Attr(8, 1));
}

// The page of a file named on the command line, with one notice to wait on.
StartPage CatPage(std::vector<std::string> notices = {}) {
  StartPage start{.name = "CAT.ANS", .page = PageGrid{}, .notices = std::move(notices)};
  for (int column = 1; column <= 80; ++column) start.page(column, 1).character = '#';
  start.page(40, 24).character = 'Z';
  return start;
}

TEST_F(StartupTest, AFileFromTheCommandLineIsTheFirstPageShown) {
  RunWith(Keys{}, [this] { RunProgramOnPage(device, CatPage()); });
  // Frames before the page may be blank (the keyboard's pause); every other
  // frame shows the file and its name, never an empty page of another name.
  bool pageSeen = false;
  for (const Frame& frame : device.frames) {
    bool blank = std::all_of(frame.screen.cells.begin(), frame.screen.cells.end(),
                             [](uint16_t cell) { return cell == 0x0720; });
    if (blank) {
      EXPECT_FALSE(pageSeen) << "a blank frame after the page, at " << frame.time << " ms";
      continue;
    }
    pageSeen = true;
    EXPECT_EQ(FrameText(frame.screen, 34, 25, 12), "CAT.ANS     ") << "at " << frame.time << " ms";
    EXPECT_EQ(FrameText(frame.screen, 40, 24, 1), "Z") << "at " << frame.time << " ms";
  }
  EXPECT_EQ(FrameText(device.shown, 40, 24, 1), "Z");
  EXPECT_EQ(FrameText(device.shown, 34, 25, 12), "CAT.ANS     ");
}

TEST_F(StartupTest, TheCursorOfAStartFileStandsWhereTheStatusLineSays) {
  struct StartCase {
    const char* name;
    std::vector<std::string> notices;
    Keys keys;
  };
  const StartCase cases[] = {
      {"no notice, before the first key", {}, Keys{}},
      {"after a notice's key", {"Cut off after row 9999."}, Keys{Ch('q')}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    RunWith(c.keys, [this, &c] { RunProgramOnPage(device, CatPage(c.notices)); });
    EXPECT_EQ(device.KeysLeft(), 0u);
    EXPECT_EQ(FrameText(device.shown, 3, 25, 7), "(40,12)");
    EXPECT_EQ(device.shown.cursorX, 39);
    EXPECT_EQ(device.shown.cursorY, 11);
    EXPECT_EQ(device.shown.cursorShape, CursorInsert);
  }
}

}  // namespace
}  // namespace tintbox::testing
