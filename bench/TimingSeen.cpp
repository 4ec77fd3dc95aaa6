// SPDX-License-Identifier: GPL-2.0-or-later
// Timing where the user sees it: the real program on a pty, each notice timed
// from the frame that shows it to the frame that takes it away, as they reach
// the terminal; the title from its first cells to the tip box that ends it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Figures.h"
#include "Process.h"
#include "TerminalBytes.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/Random.h"
#include "support/ScriptedDevice.h"
#include "ui/Program.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double LowestRatio = 1.00;
constexpr double HighestRatio = 1.02;
constexpr int Runs = 10;

struct Notice {
  const char* name;
  unsigned ms;
  std::string open;     // typed first (not timed), or empty
  std::string trigger;  // shows the notice
  std::string marker;   // text of the frame that shows it
  std::string close;    // typed at the end
};

// The time from the frame holding the marker, after `from` bytes, to the next frame; -1 when not seen.
double SeenMs(ProgramOnPty& run, uint64_t from, const std::string& marker) {
  std::lock_guard<std::mutex> lock(run.output.mutex);
  uint64_t offset = 0;
  const OutputChunk* shown = nullptr;
  for (const OutputChunk& chunk : run.output.chunks) {
    uint64_t end = offset + chunk.bytes;
    if (shown != nullptr) return Milliseconds(chunk.time - shown->time);
    if (end > from && end <= run.output.bytes.size()) {
      uint64_t start = std::max(offset, from);
      if (run.output.bytes.compare(start, marker.size(), marker) == 0 ||
          run.output.bytes.substr(start, end - start).find(marker) != std::string::npos)
        shown = &chunk;
    }
    offset = end;
  }
  return -1;
}

void AddSeen(const std::string& name, const std::vector<double>& ratios, double nominal, const std::string& why) {
  if (ratios.empty()) {
    AddMissing("timing", name, GoalKind::Between, LowestRatio, HighestRatio, "ratio", why);
    return;
  }
  std::vector<double> sorted = ratios;
  std::sort(sorted.begin(), sorted.end());
  size_t n = sorted.size();
  Figure f;
  f.section = "timing";
  f.name = name;
  f.value = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  f.unit = "ratio";
  f.goal = GoalKind::Between;
  f.low = LowestRatio;
  f.high = HighestRatio;
  char note[160];
  std::snprintf(note, sizeof note, "frame to frame on the pty, %.0f ms nominal; %zu runs %.4f..%.4f", nominal, n,
                sorted.front(), sorted.back());
  f.note = note;
  AddFigure(f);
}

// How long the title shows, from its first frame with a cell on it to the tip
// box, as the program asks to wait: the sum of its delays in that span.
unsigned TitleMs() {
  struct Clock final : public ConsoleDevice {
    unsigned slept = 0, atFirstCells = 0, atTip = 0;
    bool cells = false;
    void Show(const ScreenImage& screen) override {
      auto visible = [](uint16_t w) { return (w & 0xFF) != ' ' && (w & 0xFF) != 0; };
      if (!cells && std::any_of(screen.cells.begin(), screen.cells.end(), visible)) {
        cells = true;
        atFirstCells = slept;
      }
    }
    Key WaitKey() override {
      atTip = slept;
      throw OutOfKeys{};
    }
    bool KeyWaiting() override { return false; }
    void Sleep(unsigned ms) override { slept += ms; }
    void ToneOn(unsigned) override {}
    void ToneOff() override {}
    void SetTypematic(uint8_t) override {}
    [[noreturn]] void End(int code) override { throw ProgramEnded{code}; }
  } clock;
  EditorState = EditorStateRecord{};
  RandomSeed = 0;
  try {
    RunProgram(clock);
  } catch (const OutOfKeys&) {
  }
  return clock.atTip - clock.atFirstCells;
}

}  // namespace

void MeasureTimingSeen() {
  const std::vector<Notice> notices = {
      {"insert flash, 75 ms, as seen", 75, "", "\x1b[2~", "INSERT O", ""},
      {"draw-mode notice, 75 ms, as seen", 75, "", "\x1b" "d", "DRAWING", ""},
      {"line notice, 100 ms, as seen", 100, "", "\x1b" "i", "INSERT LINE", ""},
      {"file message, 150 ms, as seen", 150, "\x1bl", "NOFILE.HTC\r", "not be found", "DONE!\r"},
  };
  unsigned titleMs = TitleMs();
  ProgramOnPty run;
  if (!StartProgram(run, {})) {
    for (const Notice& n : notices) AddSeen(n.name, {}, n.ms, run.why);
    AddSeen("start-up title, as seen", {}, titleMs, run.why);
    return;
  }
  // The title: from the frame with its first cells to the tip box, the last
  // frame before the output stops; a fresh program for each run.
  std::vector<double> titleRatios;
  for (int i = 0; i < Runs; ++i) {
    if (i > 0) {
      StopProgram(run);
      if (!StartProgram(run, {})) break;
    }
    usleep(titleMs * 1000 + 300'000);
    WaitForOutput(run, 0, 300, 5000);
    std::lock_guard<std::mutex> lock(run.output.mutex);
    size_t cell = FirstCellByte(run.output.bytes, true);
    uint64_t offset = 0;
    const OutputChunk* first = nullptr;
    for (const OutputChunk& chunk : run.output.chunks) {
      offset += chunk.bytes;
      if (first == nullptr && cell != std::string::npos && offset > cell) first = &chunk;
    }
    if (first != nullptr) titleRatios.push_back(Milliseconds(run.output.chunks.back().time - first->time) / titleMs);
  }
  AddSeen("start-up title, as seen", titleRatios, titleMs, "its frames were not found");
  if (run.pid < 0) {
    for (const Notice& n : notices) AddSeen(n.name, {}, n.ms, run.why);
    return;
  }
  TypeAndSettle(run, " ", 300, 1000);  // the tip box, then the insert flash

  for (const Notice& notice : notices) {
    if (!notice.open.empty()) TypeAndSettle(run, notice.open, 300, 1000);
    std::vector<double> ratios;
    for (int i = 0; i < Runs; ++i) {
      usleep(50'000);  // apart, as after a key: delays that follow closely are chained
      uint64_t before = run.output.total.load();
      WriteAll(run.pty.master, notice.trigger);
      WaitForOutput(run, before, static_cast<int>(notice.ms) + 80, 2000);
      double seen = SeenMs(run, before, notice.marker);
      if (seen > 0) ratios.push_back(seen / notice.ms);
    }
    if (!notice.close.empty()) TypeAndSettle(run, notice.close, 300, 1000);
    AddSeen(notice.name, ratios, notice.ms, "the notice's frame was not found");
  }
  StopProgram(run);
}

const MeasureGroup RegisterTimingSeen(45, "timing", MeasureTimingSeen);

}  // namespace tintbox::bench
