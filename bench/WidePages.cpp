// SPDX-License-Identifier: GPL-2.0-or-later
// Wide pages: the real program's peak memory with a 160x9,999 and a
// 1,000x9,999 page open, loading and saving a 160x9,999 ANSI piece through
// the file commands, and one-column moves of the view rendered for a
// terminal, in CPU and against the fewest bytes a terminal needs.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "Headless.h"
#include "Process.h"
#include "RenderedKeys.h"
#include "TerminalBytes.h"
#include "console/KeyCodes.h"
#include "editor/PageView.h"
#include "formats/ArtFiles.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr const char* Section = "wide page";
constexpr int WideColumns = 160;
constexpr double FileGoalMs = 100.0;
constexpr double MoveCpuGoalMs = 0.2;
constexpr double MoveBytesGoal = 1.05;  // times the fewest bytes
constexpr int Runs = 5;
constexpr int Moves = 400;

struct MemoryCase {
  int width;
  double goalMB;
  const char* name;
  const char* file;  // the scene's format for such a page: ANSI, or XBin past what ANSI pieces are
  std::string (*write)(const PageGrid&, std::string_view);
};

// The program started, the page opened with Alt-O, the view moved over it
// both ways, a few characters typed and undone.
void MeasureMemory(const MemoryCase& c) {
  auto miss = [&](const std::string& why) { AddMissing(Section, c.name, GoalKind::AtMost, 0, c.goalMB, "MB", why); };
  ProgramOnPty run;
  if (!StartProgram(run, {})) return miss(run.why);
  {
    ScriptedDevice device;
    StartHeadless(device);
    FillWidePicture(c.width, MaxPageHeight);
    std::ofstream out(run.workDir + "/" + c.file, std::ios::binary);
    out << c.write(Page, "20270102");
    ClearPage();
    if (!out) {
      StopProgram(run);
      return miss("the file could not be written");
    }
  }
  int status = 0;
  for (int i = 0; i < 42 && StillRunning(run.pid, status); ++i) usleep(100'000);  // the title, then the tip box
  TypeAndSettle(run, " ");
  TypeAndSettle(run, "\x1bo", 5, 300);
  TypeAndSettle(run, std::string(c.file) + "\r", 50, 4000);
  for (Key key : {Ext(scan::F12), Ext(scan::AltRight), Ext(scan::AltPgDn), Ext(scan::CtrlEnd), Ext(scan::F11),
                  Ext(scan::AltLeft), Ext(scan::AltHome)})
    TypeAndSettle(run, TerminalBytes(key), 5, 300);
  TypeAndSettle(run, "wide", 5, 300);
  TypeAndSettle(run, TerminalBytes(Alt('U')), 5, 300);
  long peakKB = StillRunning(run.pid, status) ? ProcessStatusKB(run.pid, "VmHWM") : -1;
  StopProgram(run);
  if (peakKB < 0) return miss("the program ended before the session");
  AddAtMost(Section, c.name, static_cast<double>(peakKB) / 1024.0, "MB", c.goalMB,
          "VmHWM " + std::to_string(peakKB) + " kB; " + c.file + " opened with Alt-O, the view moved over it, " +
              "typed in and undone (saving is in the figures above)");
}

void MeasureFiles() {
  const std::string loadName = "load a 160x9,999 ANSI piece", saveName = "save a 160x9,999 ANSI piece";
  ScratchDirectory scratch;
  if (scratch.path.empty()) {
    AddMissing(Section, loadName, GoalKind::AtMost, 0, FileGoalMs, "ms", "no scratch directory");
    AddMissing(Section, saveName, GoalKind::AtMost, 0, FileGoalMs, "ms", "no scratch directory");
    return;
  }
  ScriptedDevice device;
  StartHeadless(device);
  FillWidePicture(WideColumns, MaxPageHeight);
  const std::string bytes = AnsiFileBytes(Page, "20270102");
  std::ofstream("WIDE.ANS", std::ios::binary) << bytes;
  const std::vector<Cell> cells = Page.cells;
  const std::string size = std::to_string(bytes.size() / 1024) + " kB of ANSI";

  double load = TimeKeys(Keys{Alt('O'), Text("WIDE.ANS"), Enter}, Runs, [] {});
  const bool loaded = Page.width == WideColumns && Page.height == MaxPageHeight && Page.cells == cells;
  double save = TimeKeys(Keys{Alt('S'), Text("SAVED.ANS"), Enter, Ch('A'), Ch('Y')}, Runs, [] {
    FillWidePicture(WideColumns, MaxPageHeight);
    std::filesystem::remove("SAVED.ANS");
  });
  std::error_code error;
  const bool saved = std::filesystem::file_size("SAVED.ANS", error) > bytes.size() / 2;
  if (!loaded)
    AddMissing(Section, loadName, GoalKind::AtMost, 0, FileGoalMs, "ms", "the piece did not load whole");
  else
    AddAtMost(Section, loadName, load, "ms", FileGoalMs, size + ", Alt-O to the page on screen; median of 5");
  if (!saved)
    AddMissing(Section, saveName, GoalKind::AtMost, 0, FileGoalMs, "ms", "the piece was not saved");
  else
    AddAtMost(Section, saveName, save, "ms", FileGoalMs, size + ", Alt-S to the file replaced; median of 5");
}

struct MoveFigures : RenderedFigures {
  bool moved = false;
};

// Alt-Right Moves / 2 times, then Alt-Left as often, from page column 40.
MoveFigures MeasureMoves(bool trueColor, bool count) {
  MoveFigures f;
  static_cast<RenderedFigures&>(f) = MeasureRenderedKeys({.trueColor = trueColor,
                                                          .countFewest = count,
                                                          .fill =
                                                              [] {
                                                                FillWidePicture(1000, 200);
                                                                SetViewLeft(40);
                                                                SetViewTop(100);
                                                              },
                                                          .there = Ext(scan::AltRight),
                                                          .back = Ext(scan::AltLeft),
                                                          .count = Moves});
  f.moved = Page.viewLeft == 40;
  return f;
}

void MeasureColumnMoves() {
  // CPU without the model's own work; bytes against the model in 16 and 24-bit colour.
  const MoveFigures cpu16 = MeasureMoves(false, false), cpu24 = MeasureMoves(true, false);
  const MoveFigures bytes16 = MeasureMoves(false, true), bytes24 = MeasureMoves(true, true);
  if (!cpu16.moved || !bytes24.moved) {
    AddMissing(Section, "one-column view move, CPU", GoalKind::AtMost, 0, MoveCpuGoalMs, "ms", "the view did not move");
    AddMissing(Section, "one-column view move, bytes", GoalKind::AtMost, 0, MoveBytesGoal, "ratio", "the view did not move");
    return;
  }
  AddAtMost(Section, "one-column view move, CPU", std::max(cpu16.cpuMs, cpu24.cpuMs), "ms", MoveCpuGoalMs,
          "Alt-Right/Left over a 1000-column picture: the key, the view repainted, the frame rendered; 16 and 24-bit");
  // The model writes every changed cell; the renderer has the terminal move
  // the rows, which the model does not count on.
  char note[200];
  std::snprintf(note, sizeof note,
                "bytes written / fewest bytes of writing the cells; %.0f bytes a move in 16 colours, %.0f in 24-bit",
                bytes16.bytes, bytes24.bytes);
  AddAtMost(Section, "one-column view move, bytes", std::max(bytes16.ratio, bytes24.ratio), "ratio", MoveBytesGoal, note);
}

}  // namespace

void MeasureWidePages() {
  MeasureFiles();
  MeasureColumnMoves();
  MeasureMemory({WideColumns, 24.0, "peak resident memory, 160x9,999 page", "WIDE.ANS", AnsiFileBytes});
  MeasureMemory({1000, 64.0, "peak resident memory, 1,000x9,999 page", "WIDE.XB", XBinFileBytes});
}

const MeasureGroup RegisterWidePages(55, "wide", MeasureWidePages);

}  // namespace tintbox::bench
