// SPDX-License-Identifier: GPL-2.0-or-later
#include "Headless.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "Figures.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/MainLoop.h"
#include "editor/PageView.h"
#include "editor/Random.h"
#include "editor/StatusLine.h"
#include "ui/Program.h"

namespace tintbox::bench {

void StartHeadless(testing::ScriptedDevice& device) {
  device.recordFrames = false;
  StartFreshProgram(device);
  RefreshStatus('A');
  device.tones.clear();
  device.now = 0;
}

namespace {

// The picture's cell for a page row: any row has one, so tall pages get it too.
void PutPictureCell(int column, int row) {
  bool used = (row * 7 + column * 3) % 11 < 6;
  uint8_t ch = used ? static_cast<uint8_t>(0xB0 + (row + column) % 48) : 0x20;
  uint8_t fore = used ? static_cast<uint8_t>((column / 10 + row) % 16) : 7;
  uint8_t back = used ? static_cast<uint8_t>(row / 6 % 8) : 0;
  SetPageCell(static_cast<uint16_t>(column), static_cast<uint16_t>(row), fore, back, ch);
}

}  // namespace

void DrawPicture() {
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column) PutPictureCell(column, PageRowOf(row));
  RepaintCells(1, 1, 80, 24, 'N');
  RefreshStatus('O');
}

void FillWidePicture(int width, int height) {
  SetPageWidth(Page, width);
  SetPageHeight(Page, height);
  for (int row = 1; row <= Page.height; ++row)
    for (int column = 1; column <= Page.width; ++column) PutPictureCell(column, row);
  RepaintCells(1, 1, 80, 24, 'N');
  RefreshStatus('O');
}

void FillTallPicture(int height) {
  SetPageHeight(Page, height);
  for (int row = 1; row <= Page.height; ++row)
    for (int column = 1; column <= 80; ++column) PutPictureCell(column, row);
  RepaintCells(1, 1, 80, 24, 'N');
  RefreshStatus('O');
}

unsigned RunKeys(testing::ScriptedDevice& device, const testing::Keys& keys, const std::function<void()>& procedure) {
  unsigned before = device.waits;
  device.Push(keys);
  try {
    procedure();
  } catch (const testing::OutOfKeys&) {
  }
  return device.waits - before;
}

unsigned RunMainLoop(testing::ScriptedDevice& device, const testing::Keys& keys) {
  return RunKeys(device, keys, [] { MainLoop(); });
}

double TimeKeys(const testing::Keys& keys, int runs, const std::function<void()>& prepare) {
  std::vector<double> times;
  testing::ScriptedDevice device;
  for (int run = 0; run < runs; ++run) {
    StartHeadless(device);
    prepare();
    auto start = std::chrono::steady_clock::now();
    RunMainLoop(device, keys);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

using namespace testing;

Keys TypingScript() {
  Keys keys{PgUp, Home};
  int column = 1;
  int row = 1;
  for (int i = 0; i < 10'000; ++i) {
    keys.keys.push_back(Ch(static_cast<uint8_t>('!' + i % 94)));
    if (++column == 80) {
      column = 1;
      keys.keys.push_back(Home);
      if (row == 24) {
        keys.keys.push_back(PgUp);
        row = 1;
      } else {
        keys.keys.push_back(Down);
        ++row;
      }
    }
  }
  return keys;
}

Keys MarkWholePage() { return Keys{PgUp, Home, Alt('B'), Space, PgDn, End, Space}; }

ScratchDirectory::ScratchDirectory() {
  char name[] = "/tmp/tintbox-bench-files-XXXXXX";
  if (mkdtemp(name)) path = name;
  char here[4096];
  if (getcwd(here, sizeof here)) previous = here;
  if (!path.empty() && chdir(path.c_str()) != 0) path.clear();
}

ScratchDirectory::~ScratchDirectory() {
  if (!previous.empty() && chdir(previous.c_str()) != 0) return;
  if (!path.empty()) std::filesystem::remove_all(path);
}

}  // namespace tintbox::bench
