// SPDX-License-Identifier: GPL-2.0-or-later
// Tall pages: loading and saving a 9,999-row heart-code file through the
// file commands, and one-row scrolls of the view rendered for a terminal.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"
#include "Headless.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/MainLoop.h"
#include "editor/PageView.h"
#include "files/ScreenFiles.h"
#include "formats/ScreenFormats.h"
#include "terminal/Renderer.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double FileGoalMs = 50.0;
constexpr double ScrollCpuGoalMs = 0.2;
constexpr double ScrollBytesGoal = 200.0;
constexpr int Runs = 7;
constexpr int Scrolls = 1000;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void AddGoalFigure(const char* name, double value, const char* unit, double high, const std::string& note) {
  Figure f;
  f.section = "tall page";
  f.name = name;
  f.value = value;
  f.unit = unit;
  f.goal = GoalKind::AtMost;
  f.high = high;
  f.note = note;
  AddFigure(f);
}

// Wall time of the keys through the main loop, in ms, the median of Runs.
template <typename Prepare>
double TimeKeys(const Keys& keys, Prepare prepare) {
  std::vector<double> times;
  ScriptedDevice device;
  for (int run = 0; run < Runs; ++run) {
    StartHeadless(device);
    prepare();
    auto start = std::chrono::steady_clock::now();
    RunMainLoop(device, keys);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

// The keys of the scripted device, and every frame rendered as for a
// terminal, its bytes counted.
class RenderingDevice final : public ConsoleDevice {
 public:
  explicit RenderingDevice(bool trueColor) : renderer_(RendererOptions{trueColor, true, false, false}) {}
  void Show(const ScreenImage& screen) override {
    out_.clear();
    renderer_.Render(screen, true, out_);
    bytes += out_.size();
    largest = std::max(largest, out_.size());
  }
  Key WaitKey() override { return keys_.WaitKey(); }
  bool KeyWaiting() override { return false; }  // each scroll is its own frame
  void Sleep(unsigned) override {}
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void SetTypematic(uint8_t) override {}
  [[noreturn]] void End(int code) override { throw ProgramEnded{code}; }
  void Push(const Keys& keys) { keys_.Push(keys); }

  size_t bytes = 0;
  size_t largest = 0;

 private:
  Renderer renderer_;
  ScriptedDevice keys_;
  std::string out_;
};

void MeasureFiles() {
  char dir[] = "/tmp/tintbox-bench-tall-XXXXXX";
  char here[4096];
  if (!mkdtemp(dir) || !getcwd(here, sizeof here) || chdir(dir) != 0) {
    AddMissing("tall page", "load a 9,999-row file", GoalKind::AtMost, 0, FileGoalMs, "ms", "no scratch directory");
    AddMissing("tall page", "save a 9,999-row file", GoalKind::AtMost, 0, FileGoalMs, "ms", "no scratch directory");
    return;
  }
  ScriptedDevice device;
  StartHeadless(device);
  FillTallPicture(MaxPageHeight);
  const std::string bytes = HeartScreenBytes(Page);
  const bool written = WriteHeartScreen("TALL.HTC") == FileFault::None;
  const std::string size = std::to_string(bytes.size() / 1024) + " kB of heart code";

  double load = TimeKeys(Keys{Alt('L'), Text("TALL.HTC"), Enter}, [] {});
  const bool loaded = Page.height == MaxPageHeight && HeartScreenBytes(Page) == bytes;
  // The picture has colours that no pair has: heart code asks before it saves.
  double save = TimeKeys(Keys{Alt('S'), Text("SAVED.HTC"), Enter, Ch('H'), Ch('Y')}, [] {
    FillTallPicture(MaxPageHeight);
    std::filesystem::remove("SAVED.HTC");
  });
  std::error_code error;
  const bool saved = std::filesystem::file_size("SAVED.HTC", error) == bytes.size();

  if (chdir(here) != 0) return;
  std::filesystem::remove_all(dir, error);
  if (!written || !loaded)
    AddMissing("tall page", "load a 9,999-row file", GoalKind::AtMost, 0, FileGoalMs, "ms", "the file did not load whole");
  else
    AddGoalFigure("load a 9,999-row file", load, "ms", FileGoalMs, size + ", Alt-L to the page on screen; median of 7");
  if (!saved)
    AddMissing("tall page", "save a 9,999-row file", GoalKind::AtMost, 0, FileGoalMs, "ms", "the file was not saved");
  else
    AddGoalFigure("save a 9,999-row file", save, "ms", FileGoalMs, size + ", Alt-S to the file replaced; median of 7");
}

// A piece of the density artists' pages have: each row a line of about 60
// characters, letters and shading, in four runs of colour, different on
// every row.
void FillTextArt(int height) {
  SetPageHeight(Page, height);
  static constexpr uint8_t shades[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF};
  for (int row = 1; row <= height; ++row) {
    const int length = 50 + row * 7 % 25;
    for (int column = 1; column <= length; ++column) {
      const int run = column * 4 / length;
      const bool shade = (row + run) % 2 == 0;
      uint8_t ch = shade ? shades[(row + column) % 6] : static_cast<uint8_t>('a' + (row * 3 + column) % 26);
      if (!shade && (row + column) % 9 == 0) ch = ' ';
      SetPageCell(static_cast<uint8_t>(column), static_cast<uint16_t>(row), static_cast<uint8_t>(9 + (row + run) % 7),
                  0, ch);
    }
  }
}

struct ScrollFigures {
  double cpuMs = 0;
  double bytes = 0;
  size_t largest = 0;
  bool moved = false;
};

// Ctrl-Down Scrolls / 2 times, then Ctrl-Up as often, from page row 5,000.
template <typename Fill>
ScrollFigures MeasureScrolls(bool trueColor, Fill fill) {
  RenderingDevice device(trueColor);
  ScriptedDevice unused;
  StartHeadless(unused);  // fresh records and key table
  StartConsole(device);
  SetBreakChecking(false);
  fill();
  SetViewTop(5000);
  RepaintCells(1, 1, 80, 24, 'N');
  device.Show(Console.screen);  // the terminal shows the view
  device.bytes = device.largest = 0;

  Keys keys;
  for (int i = 0; i < Scrolls; ++i) keys.keys.push_back(Ext(i < Scrolls / 2 ? scan::CtrlDown : scan::CtrlUp));
  device.Push(keys);
  const double start = CpuMs();
  try {
    MainLoop();
  } catch (const OutOfKeys&) {
  }
  ScrollFigures figures;
  figures.cpuMs = (CpuMs() - start) / Scrolls;
  figures.bytes = static_cast<double>(device.bytes) / Scrolls;
  figures.largest = device.largest;
  figures.moved = Page.viewTop == 5000 && Page.height == MaxPageHeight;
  return figures;
}

void MeasureScroll() {
  // The text art in the program's ordinary 16 colours (24-bit colour only when
  // the terminal says it has it), in 24-bit colour, and the dense picture.
  ScrollFigures art = MeasureScrolls(false, [] { FillTextArt(MaxPageHeight); });
  ScrollFigures art24 = MeasureScrolls(true, [] { FillTextArt(MaxPageHeight); });
  ScrollFigures dense = MeasureScrolls(true, [] { FillTallPicture(MaxPageHeight); });
  if (!art.moved || !art24.moved || !dense.moved) {
    AddMissing("tall page", "one-row scroll, CPU", GoalKind::AtMost, 0, ScrollCpuGoalMs, "ms", "the view did not move");
    AddMissing("tall page", "one-row scroll, bytes to the terminal", GoalKind::AtMost, 0, ScrollBytesGoal, "bytes",
               "the view did not move");
    return;
  }
  char note[200];
  std::snprintf(note, sizeof note, "the key, the view repainted, the frame rendered; worst of text art and the dense "
                "picture, 16 and 24-bit colour");
  AddGoalFigure("one-row scroll, CPU", std::max({art.cpuMs, art24.cpuMs, dense.cpuMs}), "ms", ScrollCpuGoalMs, note);
  std::snprintf(note, sizeof note, "text art, 16 colours, Ctrl-Down/Up at page row 5,000; largest %zu bytes",
                art.largest);
  AddGoalFigure("one-row scroll, bytes to the terminal", art.bytes, "bytes", ScrollBytesGoal, note);
  auto record = [&](const char* name, const ScrollFigures& figures, const char* what) {
    Figure f;
    f.section = "tall page";
    f.name = name;
    f.value = figures.bytes;
    f.unit = "bytes";
    std::snprintf(note, sizeof note, "%s; largest %zu bytes", what, figures.largest);
    f.note = note;
    AddFigure(f);
  };
  record("one-row scroll, 24-bit colour, bytes", art24, "text art: each colour change is about 19 bytes");
  record("one-row scroll of the dense picture, bytes", dense,
         "24-bit colour, every row full of shading in many colours: the incoming row alone costs most");
}

}  // namespace

void MeasureTallPages() {
  MeasureFiles();
  MeasureScroll();
}

const MeasureGroup RegisterTallPages(50, "tall", MeasureTallPages);

}  // namespace tintbox::bench
