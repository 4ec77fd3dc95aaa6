// SPDX-License-Identifier: GPL-2.0-or-later
// The window's figures, headless (SDL's offscreen video driver): the time to
// draw and show a frame in which every cell changed, the processor time of a
// window that waits for a key with its cursor blinking, and the time from
// starting the device to its first frame. The idle and start-up cases run
// in child processes, so that each starts SDL afresh.
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "support/ScriptedDevice.h"
#include "ui/Program.h"
#include "ui/Ui.h"
#include "window/Clock.h"
#include "window/WindowDevice.h"

namespace tintbox::bench {

namespace {

constexpr double FrameGoalMs = 1.0;
constexpr double IdleGoalPercent = 1.0;
constexpr double FirstFrameGoalMs = 100.0;
// The start-up title's waits, as for the terminal.
constexpr double LowestRatio = 1.00;
constexpr double HighestRatio = 1.02;

void UseHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A full screen of text in many colours; the second differs in every cell.
ScreenImage BusyScreen(int variant) {
  ScreenImage screen;
  for (int i = 0; i < ScreenCells; ++i)
    screen.cells[i] = static_cast<uint16_t>(((i + variant) % 127 + 1) << 8 | (0x41 + (i + variant) % 60));
  screen.cursorShape = CursorInsert;
  screen.cursorX = 40;
  screen.cursorY = 12;
  return screen;
}

// Runs the measurement in a child process, which starts SDL afresh (the
// parent never does), and returns the numbers it sends back; empty when it failed.
template <typename F>
std::vector<double> InChild(F&& measure) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::vector<double> values = measure();
    ssize_t ignored = write(fds[1], values.data(), values.size() * sizeof(double));
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  std::vector<double> values;
  double value;
  while (read(fds[0], &value, sizeof value) == sizeof value) values.push_back(value);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return values;
}

void MeasureFrames() {
  std::vector<double> times = InChild([] {
    WindowDevice device;
    std::string error;
    if (!device.Start(WindowOptions{}, error)) {
      std::fprintf(stderr, "frames: %s\n", error.c_str());
      return std::vector<double>{};
    }
    SDL_SetWindowSize(device.Window(), PixelWidth, PixelHeight);
    ScreenImage screens[2] = {BusyScreen(0), BusyScreen(1)};
    std::vector<double> values;
    for (int i = 0; i < 400; ++i) {
      int64_t start = MonotonicNs();
      device.Show(screens[i % 2]);  // draws every pixel and sends the whole picture
      values.push_back((MonotonicNs() - start) / 1e6);
    }
    return values;
  });
  if (times.empty()) {
    AddMissing("window", "full-screen frame, scale 1", GoalKind::AtMost, 0, FrameGoalMs, "ms",
               "the window did not start");
    return;
  }
  Figure f;
  f.section = "window";
  f.name = "full-screen frame, scale 1";
  f.value = Median(times);
  f.unit = "ms";
  f.goal = GoalKind::AtMost;
  f.high = FrameGoalMs;
  char note[96];
  std::snprintf(note, sizeof note, "render and present, median of %zu; slowest %.3f ms", times.size(),
                *std::max_element(times.begin(), times.end()));
  f.note = note;
  AddFigure(f);
}

// Processor time of every thread of a process, in ns.
int64_t ProcessCpuNs(pid_t pid) {
  int64_t total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream stat(task.path() / "schedstat");
    int64_t ns = 0;
    if (stat >> ns) total += ns;
  }
  return total;
}

// A private X display for the idle case: the offscreen driver has no way to
// sleep until an event comes and polls every millisecond, which is not what
// a window on a desktop does. 0 when Xvfb is not there.
pid_t StartXvfb(std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  pid_t server = fork();
  if (server == 0) {
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char number[16] = {};
  ssize_t n = read(fds[0], number, sizeof number - 1);
  close(fds[0]);
  if (n <= 0) {
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    return 0;
  }
  display = ":" + std::string(number, static_cast<size_t>(n));
  while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
  return server;
}

void MeasureIdle() {
  std::string display;
  pid_t server = StartXvfb(display);
  pid_t child = fork();
  if (child == 0) {
    if (server != 0) {
      setenv("DISPLAY", display.c_str(), 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    WindowDevice device;
    std::string error;
    if (!device.Start(WindowOptions{}, error)) {
      std::fprintf(stderr, "idle window: %s\n", error.c_str());
      _exit(1);
    }
    device.Show(BusyScreen(0));
    device.WaitKey();  // no key ever comes
    _exit(0);
  }
  constexpr double SettleS = 0.5, MeasureS = 3.0;
  usleep(static_cast<useconds_t>(SettleS * 1e6));
  int64_t before = ProcessCpuNs(child);
  int64_t wallBefore = MonotonicNs();
  usleep(static_cast<useconds_t>(MeasureS * 1e6));
  int64_t used = ProcessCpuNs(child) - before;
  int64_t wall = MonotonicNs() - wallBefore;
  int status = 0;
  bool alive = waitpid(child, &status, WNOHANG) == 0;
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  if (server != 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
  if (!alive || before == 0) {
    AddMissing("window", "idle, cursor blinking", GoalKind::AtMost, 0, IdleGoalPercent, "% core",
               alive ? "no processor time could be read" : "the window ended (status " + std::to_string(status) + ")");
    return;
  }
  Figure f;
  f.section = "window";
  f.name = "idle, cursor blinking";
  f.value = 100.0 * used / wall;
  f.unit = "% core";
  f.goal = GoalKind::AtMost;
  f.high = IdleGoalPercent;
  char note[96];
  std::snprintf(note, sizeof note, "%.1f ms of processor in %.1f s waiting for a key, %s", used / 1e6, wall / 1e9,
                server != 0 ? "X11 on Xvfb" : "offscreen driver (polls every ms)");
  f.note = note;
  AddFigure(f);
}

void MeasureFirstFrame() {
  std::vector<double> times;
  for (int run = 0; run < 5; ++run) {
    std::vector<double> one = InChild([] {
      int64_t start = MonotonicNs();
      WindowDevice device;
      std::string error;
      if (!device.Start(WindowOptions{}, error)) return std::vector<double>{};
      device.Show(BusyScreen(0));
      return std::vector<double>{(MonotonicNs() - start) / 1e6};
    });
    times.insert(times.end(), one.begin(), one.end());
  }
  if (times.empty()) {
    AddMissing("window", "start to first frame", GoalKind::AtMost, 0, FirstFrameGoalMs, "ms",
               "the window did not start");
    return;
  }
  Figure f;
  f.section = "window";
  f.name = "start to first frame";
  f.value = Median(times);
  f.unit = "ms";
  f.goal = GoalKind::AtMost;
  f.high = FirstFrameGoalMs;
  char note[96];
  std::snprintf(note, sizeof note, "video and sound started, first frame shown; median of %zu runs", times.size());
  f.note = note;
  AddFigure(f);
}

// The start-up title up to its tip box, which takes the key already typed.
void PlayTitle(ConsoleDevice& device) {
  StartEditor(device);
  StartupSequence();
}

void MeasureTitleTiming() {
  // The waits the title asks for, on the virtual clock of the test device.
  testing::ScriptedDevice scripted;
  scripted.Push(testing::Keys{testing::Space});
  PlayTitle(scripted);
  double nominal = static_cast<double>(scripted.now);
  std::vector<double> ratios;
  for (int run = 0; run < 3 && nominal > 0; ++run) {
    std::vector<double> one = InChild([nominal] {
      WindowDevice device;
      std::string error;
      if (!device.Start(WindowOptions{}, error)) return std::vector<double>{};
      SDL_Event key{};
      key.type = SDL_TEXTINPUT;
      key.text.text[0] = ' ';
      SDL_PushEvent(&key);
      int64_t start = MonotonicNs();
      PlayTitle(device);
      return std::vector<double>{(MonotonicNs() - start) / 1e6 / nominal};
    });
    ratios.insert(ratios.end(), one.begin(), one.end());
  }
  if (ratios.empty()) {
    AddMissing("window", "start-up title", GoalKind::Between, LowestRatio, HighestRatio, "ratio",
               nominal > 0 ? "the window did not start" : "the title has no waits");
    return;
  }
  Figure f;
  f.section = "window";
  f.name = "start-up title";
  f.value = Median(ratios);
  f.unit = "ratio";
  f.goal = GoalKind::Between;
  f.low = LowestRatio;
  f.high = HighestRatio;
  char note[96];
  std::snprintf(note, sizeof note, "wall time over %.0f ms of waits, median of %zu runs", nominal, ratios.size());
  f.note = note;
  AddFigure(f);
}

void MeasureWindow() {
  UseHeadlessDrivers();
  MeasureFrames();
  MeasureIdle();
  MeasureFirstFrame();
  MeasureTitleTiming();
}

}  // namespace

const MeasureGroup RegisterWindow(90, "window", MeasureWindow);

}  // namespace tintbox::bench
