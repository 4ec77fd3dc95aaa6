// SPDX-License-Identifier: GPL-2.0-or-later
// The peak resident memory of the program with the tallest page: a file of
// 9,999 rows of the picture loaded, scrolled over, a line deleted (every row
// below moves) and the page saved, on a pseudo-terminal as a user would.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Figures.h"
#include "Headless.h"
#include "Process.h"
#include "editor/PageView.h"
#include "formats/ScreenFormats.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double TallMemoryGoalMB = 12.0;
constexpr const char* TallMemoryName = "peak resident memory, 9,999-row page";
// The history's 16 MB, the page's 3 MB and the program.
constexpr double AlternationGoalMB = 26.0;
constexpr const char* AlternationName = "peak resident memory, two 9,999-row files opened in turn";

}  // namespace

void MeasureTallFootprint() {
  auto miss = [](const std::string& why) {
    AddMissing("footprint", TallMemoryName, GoalKind::AtMost, 0, TallMemoryGoalMB, "MB", why);
  };
  ProgramOnPty run;
  if (!StartProgram(run, {})) return miss(run.why);
  {
    testing::ScriptedDevice device;
    StartHeadless(device);
    FillTallPicture(MaxPageHeight);
    std::ofstream out(run.workDir + "/TALL.HTC", std::ios::binary);
    out << HeartScreenBytes(Page);
    ClearPage();
    if (!out) {
      StopProgram(run);
      return miss("the file could not be written");
    }
  }
  // The start-up title takes about 3.6 s and ends in the tip box.
  int status = 0;
  for (int i = 0; i < 42 && StillRunning(run.pid, status); ++i) usleep(100'000);
  TypeAndSettle(run, " ");
  TypeAndSettle(run, "\x1bl", 5, 300);
  TypeAndSettle(run, "TALL.HTC\r", 20, 1500);
  for (const char* keys : {"\x1b[1;5B", "\x1b[1;5B", "\x1b[1;5A", "\x1b[6;3~", "\x1b[6;3~", "\x1b[1;5F", "\x1b[5;3~"})
    TypeAndSettle(run, keys, 5, 300);
  TypeAndSettle(run, "\x1by", 20, 500);  // delete a line
  TypeAndSettle(run, "\x1bs", 5, 300);
  TypeAndSettle(run, "TALL2.HTC\r", 20, 600);
  TypeAndSettle(run, "H", 20, 1500);
  long peakKB = StillRunning(run.pid, status) ? ProcessStatusKB(run.pid, "VmHWM") : -1;
  std::error_code error;
  const bool saved = std::filesystem::file_size(run.workDir + "/TALL2.HTC", error) > 1'000'000;
  StopProgram(run);
  if (peakKB < 0) return miss("the program ended before the session");
  Figure memory;
  memory.section = "footprint";
  memory.name = TallMemoryName;
  memory.value = static_cast<double>(peakKB) / 1024.0;
  memory.unit = "MB";
  memory.goal = GoalKind::AtMost;
  memory.high = TallMemoryGoalMB;
  memory.note = "VmHWM " + std::to_string(peakKB) + " kB; " +
                (saved ? "the session saved the whole page" : "the session saved no whole page");
  AddFigure(memory);
}

// Two files of 9,999 rows opened in turn, again and again: each replaced page
// goes into the history, which holds at most its bound; the peak is the
// program, the page and that bound, not a page more for each open.
void MeasureTallAlternation() {
  auto miss = [](const std::string& why) {
    AddMissing("footprint", AlternationName, GoalKind::AtMost, 0, AlternationGoalMB, "MB", why);
  };
  ProgramOnPty run;
  if (!StartProgram(run, {})) return miss(run.why);
  {
    testing::ScriptedDevice device;
    StartHeadless(device);
    for (const char* name : {"/TALLA.HTC", "/TALLB.HTC"}) {
      FillTallPicture(MaxPageHeight);
      if (name[5] == 'B') SetCell(1, 1, 14, 1, 'B');  // two pages, not one twice
      std::ofstream(run.workDir + name, std::ios::binary) << HeartScreenBytes(Page);
    }
    ClearPage();
  }
  int status = 0;
  for (int i = 0; i < 42 && StillRunning(run.pid, status); ++i) usleep(100'000);
  TypeAndSettle(run, " ");
  for (int i = 0; i < 12; ++i) {
    TypeAndSettle(run, "\x1bo", 5, 300);
    TypeAndSettle(run, i % 2 ? "TALLB.HTC\r" : "TALLA.HTC\r", 20, 1500);
  }
  long peakKB = StillRunning(run.pid, status) ? ProcessStatusKB(run.pid, "VmHWM") : -1;
  StopProgram(run);
  if (peakKB < 0) return miss("the program ended before the session");
  Figure memory;
  memory.section = "footprint";
  memory.name = AlternationName;
  memory.value = static_cast<double>(peakKB) / 1024.0;
  memory.unit = "MB";
  memory.goal = GoalKind::AtMost;
  memory.high = AlternationGoalMB;
  memory.note = "VmHWM " + std::to_string(peakKB) + " kB after 12 opens of two 9,999-row files";
  AddFigure(memory);
}

const MeasureGroup RegisterTallFootprint(65, "footprint", MeasureTallFootprint);
const MeasureGroup RegisterTallAlternation(66, "footprint", MeasureTallAlternation);

}  // namespace tintbox::bench
