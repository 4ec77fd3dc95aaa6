// SPDX-License-Identifier: GPL-2.0-or-later
// The undo history: what a typed key costs it in memory, and the processor
// time of undoing and redoing the largest steps (a full-page fill, a clear and
// a load), each through its key as a user presses it: page, notice, status.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Figures.h"
#include "Headless.h"
#include "editor/EditorState.h"
#include "editor/EditSteps.h"
#include "editor/PageView.h"
#include "files/ScreenFiles.h"
#include "formats/ScreenFormats.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double BytesPerKeyGoal = 32;
constexpr double UndoGoalUs = 1000;
constexpr int Presses = 201;

double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void MeasureBytesPerTypedKey() {
  ScriptedDevice device;
  StartHeadless(device);
  EditorState.insertMode = true;
  RunMainLoop(device, TypingScript());
  CloseStep();
  const double keys = 10'000;
  Figure f;
  f.section = "history";
  f.name = "history bytes per typed key";
  f.value = static_cast<double>(History.bytes) / keys;
  f.unit = "bytes";
  f.goal = GoalKind::AtMost;
  f.high = BytesPerKeyGoal;
  char note[160];
  std::snprintf(note, sizeof note, "%zu bytes in %zu steps after 10,000 characters in insert mode", History.bytes,
                History.steps.size());
  f.note = note;
  AddFigure(f);
}

// A tall sparse page replaced: 9,999 rows with a word on every hundredth,
// cleared by Alt-C. The history keeps the page it replaced; the model is that
// page's cells, held whole (9,999 rows of 81 cells of 3 bytes).
constexpr double KeptSparseShareGoal = 0.05;

void MeasureKeptSparsePage() {
  ScriptedDevice device;
  StartHeadless(device);
  SetPageHeight(Page, MaxPageHeight);
  for (int r = 1; r <= MaxPageHeight; r += 100)
    for (int k = 0; k < 7; ++k) SetPageCell(static_cast<uint16_t>(10 + k + r % 60), static_cast<uint16_t>(r), 14, 1, "harbour"[k]);
  RunMainLoop(device, Keys{Alt('C'), Enter});
  CloseStep();
  const double cells = static_cast<double>(MaxPageHeight + 1) * PageColumns * sizeof(Cell);
  Figure f;
  f.section = "history";
  f.name = "history, replaced sparse 9,999-row page";
  f.value = History.steps.size() == 1 ? static_cast<double>(History.bytes) / cells : 1.0;
  f.unit = "of cells";
  f.goal = GoalKind::AtMost;
  f.high = KeptSparseShareGoal;
  char note[160];
  std::snprintf(note, sizeof note, "%zu bytes in %zu steps for a page of %.0f bytes of cells", History.bytes,
                History.steps.size(), cells);
  f.note = note;
  AddFigure(f);
}

// Presses Alt-U and Alt-R in turn over the one step the keys made, timing each.
// The goal is for the screen's page; a page of 9,999 rows is shown beside it.
void MeasureUndoRedo(const char* what, const Keys& keys, void (*prepare)(), int presses = Presses,
                     GoalKind goal = GoalKind::AtMost) {
  ScriptedDevice device;
  StartHeadless(device);
  prepare();
  RunMainLoop(device, keys);
  CloseStep();
  if (History.steps.size() != 1 || StepCells(History.steps[0]) < 1900) {
    AddMissing("history", std::string("undo, ") + what, GoalKind::AtMost, 0, UndoGoalUs, "us",
               "the keys did not make one full-page step");
    AddMissing("history", std::string("redo, ") + what, GoalKind::AtMost, 0, UndoGoalUs, "us",
               "the keys did not make one full-page step");
    return;
  }
  const size_t cells = StepCells(History.steps[0]);
  const std::string after = HeartScreenBytes(Page);
  std::vector<double> undo, redo;
  for (int i = 0; i < presses; ++i) {
    double start = ThreadCpuUs();
    RunMainLoop(device, Keys{Alt('U')});
    double middle = ThreadCpuUs();
    RunMainLoop(device, Keys{Alt('R')});
    double end = ThreadCpuUs();
    undo.push_back(middle - start);
    redo.push_back(end - middle);
  }
  const bool sound = History.applied == 1 && HeartScreenBytes(Page) == after;
  for (auto [name, times] : {std::pair{"undo, ", &undo}, std::pair{"redo, ", &redo}}) {
    Figure f;
    f.section = "history";
    f.name = std::string(name) + what;
    f.value = Median(*times);
    f.unit = "us";
    f.goal = goal;
    f.high = UndoGoalUs;
    char note[160];
    std::snprintf(note, sizeof note, "CPU time per key, %zu cells; %d presses, worst %.1f us", cells, presses,
                  *std::max_element(times->begin(), times->end()));
    f.note = note;
    if (!sound) {
      AddMissing("history", f.name, GoalKind::AtMost, 0, f.high, f.unit, "undo and redo did not give back the page");
      continue;
    }
    AddFigure(f);
  }
}

void NoPicture() {}

// A dot in Yellow on Blue in every cell: a clear or a load changes them all.
void DotEveryCell() {
  for (int c = 1; c <= 80; ++c)
    for (int r = 1; r <= 24; ++r) SetCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r), 14, 1, '.');
}

void WriteLoadFile() {
  DrawPicture();
  WriteHeartScreen("BENCH.HTC");
  DotEveryCell();
}

// The tallest page there is, every cell used, over a short dotted page.
void WriteTallLoadFile() {
  SetPageHeight(Page, MaxPageHeight);
  for (int r = 1; r <= MaxPageHeight; ++r)
    for (int c = 1; c <= 80; ++c)
      SetPageCell(static_cast<uint8_t>(c), static_cast<uint16_t>(r), static_cast<uint8_t>(1 + r % 15), 0,
                  static_cast<uint8_t>(0xB0 + (r * c) % 3));
  WriteHeartScreen("TALL.HTC");
  ClearPage();
  DotEveryCell();
}

}  // namespace

void MeasureHistory() {
  MeasureBytesPerTypedKey();
  MeasureKeptSparsePage();
  MeasureUndoRedo("full-page fill", Keys{MarkWholePage(), Ch('F'), Ch('C'), Ch(0xB1)}, NoPicture);
  MeasureUndoRedo("clearing a full page", Keys{Alt('C'), Enter}, DotEveryCell);
  ScratchDirectory scratch;
  if (scratch.path.empty()) {
    AddMissing("history", "undo, loading a full page", GoalKind::AtMost, 0, UndoGoalUs, "us", "no scratch directory");
    return;
  }
  MeasureUndoRedo("loading a full page", Keys{Alt('L'), Text("BENCH.HTC"), Enter}, WriteLoadFile);
  MeasureUndoRedo("loading 9,999 full rows", Keys{Alt('L'), Text("TALL.HTC"), Enter}, WriteTallLoadFile, 21, GoalKind::None);
}

const MeasureGroup RegisterHistory(20, "history", MeasureHistory);

}  // namespace tintbox::bench
