// The peak resident memory of the program with the tallest page: a file of
// 9,999 rows of the picture loaded, scrolled over, a line deleted (every row
// below moves) and the page saved, on a pseudo-terminal as a user would.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Figures.h"
#include "Headless.h"
#include "Session.h"
#include "editor/PageView.h"
#include "formats/ScreenFormats.h"

namespace tintbox::bench {

namespace {

constexpr double TallMemoryGoalMB = 12.0;
constexpr const char* TallMemoryName = "peak resident memory, 9,999-row page";

}  // namespace

void MeasureTallFootprint() {
  auto miss = [](const std::string& why) {
    AddMissing("footprint", TallMemoryName, GoalKind::AtMost, 0, TallMemoryGoalMB, "MB", why);
  };
  ProgramRun run;
  std::string why;
  if (!StartProgram(run, ProgramPath("tintbox"), false, why)) return miss(why);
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

const MeasureGroup RegisterTallFootprint(65, "footprint", MeasureTallFootprint);

}  // namespace tintbox::bench
