// SPDX-License-Identifier: GPL-2.0-or-later
#include "RenderedKeys.h"

#include <algorithm>
#include <string>

#include "FewestBytes.h"
#include "Headless.h"
#include "console/Console.h"
#include "editor/MainLoop.h"
#include "editor/PageView.h"
#include "terminal/Renderer.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

// The keys of the scripted device; every frame rendered for a terminal, and
// the fewest bytes a terminal needs for it, both counted.
class RenderingDevice final : public ConsoleDevice {
 public:
  // The renderer and the fewest-bytes model get the same colour choice, so the two byte counts
  // describe the same kind of terminal.
  explicit RenderingDevice(bool trueColor)
      : renderer_(RendererOptions{trueColor, true, false, false}), fewest_(trueColor) {}
  void Show(const ScreenImage& screen) override {
    out_.clear();
    renderer_.Render(screen, true, out_);
    bytes += out_.size();
    largest = std::max(largest, out_.size());
    // The model is fed only while counting is set, which keeps its work out of the CPU time
    // otherwise.
    if (counting) fewest += fewest_.Frame(screen);
  }
  Key WaitKey() override { return keys_.WaitKey(); }
  bool KeyWaiting() override { return false; }  // each key is its own frame
  void Sleep(unsigned) override {}
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void SetTypematic(uint8_t) override {}
  [[noreturn]] void End(int code) override { throw ProgramEnded{code}; }
  void Push(const Keys& keys) { keys_.Push(keys); }
  // Gives the model its starting screen and drops the byte count, so that the next frame is
  // measured as a change from it.
  void Prime(const ScreenImage& screen) { fewest_.Frame(screen); }

  size_t bytes = 0;
  size_t largest = 0;
  size_t fewest = 0;
  bool counting = false;

 private:
  Renderer renderer_;
  FewestBytes fewest_;
  ScriptedDevice keys_;
  std::string out_;
};

}  // namespace

RenderedFigures MeasureRenderedKeys(const RenderedKeys& run) {
  RenderingDevice device(run.trueColor);
  ScriptedDevice unused;
  StartHeadless(unused);  // fresh records and key table
  StartConsole(device);
  SetBreakChecking(false);
  run.fill();
  // The view is drawn, shown and given to the model before the counters are zeroed; otherwise the
  // first drawing would be charged to the keys.
  RepaintCells(1, 1, 80, 24, 'N');
  device.Show(Console.screen);  // the terminal shows the view
  device.Prime(Console.screen);
  device.bytes = device.largest = 0;
  device.counting = run.countFewest;

  Keys keys;
  // With a count of 1,000, keys 0 to 499 are `there` and 500 to 999 are `back`; an odd count gives
  // the extra key to `back`.
  for (int i = 0; i < run.count; ++i) keys.keys.push_back(i < run.count / 2 ? run.there : run.back);
  device.Push(keys);
  const double start = CpuMs();
  try {
    // Running out of scripted keys is the normal way out of the loop: the exception is caught here
    // and the figures follow.
    MainLoop();
  } catch (const OutOfKeys&) {
  }
  RenderedFigures figures;
  // The count must be above zero, since it divides both averages.
  figures.cpuMs = (CpuMs() - start) / run.count;
  figures.bytes = static_cast<double>(device.bytes) / run.count;
  figures.largest = device.largest;
  // Without countFewest the divisor stays 0, and the ratio is reported as 0.
  figures.ratio = device.fewest ? static_cast<double>(device.bytes) / static_cast<double>(device.fewest) : 0;
  return figures;
}

}  // namespace tintbox::bench
