// SPDX-License-Identifier: GPL-2.0-or-later
// TheDraw fonts: listing a folder of 1,000 font files for the Alt-G dialog
// (every file read and checked, as the dialog does each time it opens), and
// the processor time of a letter typed in the block-letter loop.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "Headless.h"
#include "document/Page.h"
#include "editor/EditSteps.h"
#include "editor/EditorState.h"
#include "files/FontFolders.h"
#include "fonts/Fonts.h"
#include "fonts/TheDrawLetters.h"
#include "support/TheDrawFontFile.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr int FontFiles = 1000;
constexpr double ListGoalMs = 200;
constexpr double LetterGoalUs = 1000;
constexpr int Letters = 400;
// The letters of the measured fonts: a colour font's glyph 12 columns by 8 rows.
constexpr int GlyphColumns = 12, GlyphRows = 8;

double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A colour font with every character "!".."~", each glyph its own bytes.
test::TdfFont ColourFont(int number) {
  test::TdfFont font{"FONT" + std::to_string(number), 2, 1, {}, {}};
  for (char c = '!'; c <= '~'; ++c) {
    std::string cells;
    for (int r = 0; r < GlyphRows; ++r) {
      if (r > 0) cells += '\r';
      for (int k = 0; k < GlyphColumns; ++k) {
        cells += static_cast<char>(0xB0 + (c + r + k) % 0x2C);
        cells += static_cast<char>(1 + (c + k) % 0x7E);
      }
    }
    font.glyphs.push_back({c, GlyphColumns, GlyphRows, cells});
  }
  return font;
}

void MeasureListing() {
  ScratchDirectory scratch;
  if (scratch.path.empty()) {
    AddMissing("fonts", "list 1,000 font files", GoalKind::AtMost, 0, ListGoalMs, "ms", "no scratch directory");
    return;
  }
  // Files of one font and of two, in a few folders, as collections come.
  size_t bytes = 0;
  for (int i = 0; i < FontFiles; ++i) {
    std::string folder = scratch.path + "/set" + std::to_string(i % 10);
    if (i < 10) std::filesystem::create_directories(folder);
    std::vector<test::TdfFont> fonts{ColourFont(i)};
    if (i % 4 == 0) fonts.push_back(ColourFont(i + FontFiles));
    std::string file = test::TdfFileBytes(fonts);
    bytes += file.size();
    std::ofstream(folder + "/font" + std::to_string(i) + ".tdf", std::ios::binary) << file;
  }
  std::vector<double> times;
  size_t entries = 0;
  for (int run = 0; run < 7; ++run) {
    auto start = std::chrono::steady_clock::now();
    entries = ListFonts({scratch.path}).size();
    auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  if (entries != FontFiles + FontFiles / 4) {
    AddMissing("fonts", "list 1,000 font files", GoalKind::AtMost, 0, ListGoalMs, "ms", "not every font was listed");
    return;
  }
  Figure f;
  f.section = "fonts";
  f.name = "list 1,000 font files";
  f.value = Median(times);
  f.unit = "ms";
  f.goal = GoalKind::AtMost;
  f.high = ListGoalMs;
  char note[160];
  std::snprintf(note, sizeof note, "%zu fonts, %.1f MB read and checked; median of 7, worst %.1f ms", entries,
                static_cast<double>(bytes) / 1e6, *std::max_element(times.begin(), times.end()));
  f.note = note;
  AddFigure(f);
}

// A letter key and the Left keys that take the cursor back, over and over:
// each letter lands on the last, so every one is placed in full.
void MeasureLetter() {
  std::vector<TheDrawFont> fonts;
  std::string reason;
  if (!ReadTheDrawFonts(test::TdfFileBytes({ColourFont(1)}), fonts, reason)) {
    AddMissing("fonts", "a letter placed", GoalKind::AtMost, 0, LetterGoalUs, "us", reason);
    return;
  }
  ScriptedDevice device;
  StartHeadless(device);
  EditorState.cursorColumn = 1;
  EditorState.cursorRow = 1;
  Keys keys;
  for (int i = 0; i < Letters; ++i) {
    keys.keys.push_back(Ch(static_cast<uint8_t>('A' + i % 26)));
    for (int k = 0; k < GlyphColumns; ++k) keys.keys.push_back(Left);
  }
  // The same number of cursor keys alone, away from the edges.
  Keys cursorOnly;
  for (int i = 0; i < Letters; ++i)
    for (int k = 0; k < GlyphColumns; ++k) cursorOnly.keys.push_back(k < GlyphColumns / 2 ? Right : Left);
  double start = ThreadCpuUs();
  RunKeys(device, keys, [&] { TheDrawLetterLoop(fonts[0], FirstOutlineStyle); });
  double middle = ThreadCpuUs();
  EditorState.cursorColumn = 40;
  RunKeys(device, cursorOnly, [&] { TheDrawLetterLoop(fonts[0], FirstOutlineStyle); });
  double end = ThreadCpuUs();
  CloseStep();
  if (Page(GlyphColumns, GlyphRows).character == ' ') {
    AddMissing("fonts", "a letter placed", GoalKind::AtMost, 0, LetterGoalUs, "us", "no letter reached the page");
    return;
  }
  double withCursor = (middle - start) / Letters, cursor = (end - middle) / Letters;
  Figure f;
  f.section = "fonts";
  f.name = "a letter placed";
  f.value = std::max(0.0, withCursor - cursor);
  f.unit = "us";
  f.goal = GoalKind::AtMost;
  f.high = LetterGoalUs;
  char note[200];
  std::snprintf(note, sizeof note,
                "CPU time of a letter key, a colour glyph of %dx%d cells, less %.1f us of the %d cursor keys "
                "after it; %d letters",
                GlyphColumns, GlyphRows, cursor, GlyphColumns, Letters);
  f.note = note;
  AddFigure(f);
}

void MeasureTheDrawFonts() {
  MeasureListing();
  MeasureLetter();
}

const MeasureGroup RegisterTheDrawFonts(70, "fonts", MeasureTheDrawFonts);

}  // namespace

}  // namespace tintbox::bench
