// SPDX-License-Identifier: GPL-2.0-or-later
// Key cost, headless: how many keys per second the editor's own code handles
// when the device costs nothing (scripted keys, no rendering, virtual time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "Headless.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/MainLoop.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "files/ScreenFiles.h"
#include "formats/ScreenFormats.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double TypedKeysGoal = 1'000'000;

// Runs the script once per iteration from a fresh session and reports keys
// per second, and operations per second for the time of one operation.
template <typename Prepare, typename Script>
void MeasureKeys(benchmark::State& state, const Keys& keys, unsigned operations, const char* operation,
                 Prepare&& prepare, Script&& script, double goal) {
  ScriptedDevice device;
  uint64_t total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartHeadless(device);
    prepare();
    state.ResumeTiming();
    total += RunKeys(device, keys, script);
  }
  state.counters["keys/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
  state.counters["ops/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * operations, benchmark::Counter::kIsRate);
  if (goal > 0) state.counters["goal"] = goal;
  state.SetLabel(operation);
}

void TypeTenThousandCharacters(benchmark::State& state) {
  static const Keys keys = TypingScript();
  MeasureKeys(
      state, keys, 1, "10,000 characters, history on", [] { EditorState.insertMode = true; }, [] { MainLoop(); }, TypedKeysGoal);
}

// Alt-D, then a path of 1,000 steps that runs in loops, so that the lines
// cross and join the lines already drawn; Alt-D again at the end.
Keys DrawingScript() {
  Keys keys{Alt('D')};
  int steps = 0;
  for (int k = 0; steps < 1000; ++k) {
    const std::pair<Key, int> legs[] = {{Right, 10 + k % 7}, {Down, 4 + k % 3}, {Left, 8 + k % 5}, {Up, 3 + k % 4}};
    for (auto [key, length] : legs)
      for (int i = 0; i < length && steps < 1000; ++i, ++steps) keys.keys.push_back(key);
  }
  keys.keys.push_back(Alt('D'));
  return keys;
}

void DrawThousandSteps(benchmark::State& state) {
  static const Keys keys = DrawingScript();
  MeasureKeys(
      state, keys, 1, "1,000-step path", [] {}, [] { MainLoop(); }, 0);
  bool drawn = false;
  for (int c = 1; c <= 80; ++c)
    for (int r = 1; r <= 24; ++r) drawn = drawn || Page(c, r).character == 0xC5 || Page(c, r).character == 0xCE;
  if (!drawn) state.SkipWithError("no joined lines were drawn");
}

void FillWholePage(benchmark::State& state) {
  static const Keys keys{MarkWholePage(), Ch('F'), Ch('C'), Ch(0xB1)};
  MeasureKeys(
      state, keys, 1, "fill", [] { DrawPicture(); }, [] { MainLoop(); }, 0);
  if (Page(1, 1).character != 0xB1 || Page(80, 24).character != 0xB1)
    state.SkipWithError("the block fill did not fill");
}

void CopyWholePage(benchmark::State& state) {
  static const Keys keys{MarkWholePage(), Ch('C'), Enter};
  MeasureKeys(
      state, keys, 1, "copy", [] { DrawPicture(); }, [] { MainLoop(); }, 0);
}

void SaveWholePage(benchmark::State& state, const char* name, char format) {
  ScratchDirectory scratch;
  if (scratch.path.empty()) return state.SkipWithError("no scratch directory");
  // The picture has colours that no pair has: heart code asks before it saves.
  const Keys keys = format == 'H' ? Keys{Alt('S'), Text(name), Enter, Ch('H'), Ch('Y')}
                                  : Keys{Alt('S'), Text(name), Enter, Ch(static_cast<uint8_t>(format))};
  MeasureKeys(
      state, keys, 1, "save",
      [name] {
        DrawPicture();
        std::filesystem::remove(name);
      },
      [] { MainLoop(); }, 0);
  if (!std::filesystem::exists(name) || std::filesystem::file_size(name) < 4000)
    state.SkipWithError("the page was not saved");
}

void SaveHeartCode(benchmark::State& state) { SaveWholePage(state, "BENCH.HTC", 'H'); }
void SaveAnsi(benchmark::State& state) { SaveWholePage(state, "BENCH.ANS", 'A'); }

void LoadHeartCode(benchmark::State& state) {
  ScratchDirectory scratch;
  if (scratch.path.empty()) return state.SkipWithError("no scratch directory");
  {
    ScriptedDevice device;
    StartHeadless(device);
    DrawPicture();
    if (WriteHeartScreen("BENCH.HTC") != FileFault::None) return state.SkipWithError("the page was not saved");
  }
  const Keys keys{Alt('L'), Text("BENCH.HTC"), Enter};
  MeasureKeys(
      state, keys, 1, "load", [] {}, [] { MainLoop(); }, 0);
  if (Page(80, 24).character == 0x20 && Page(1, 1).character == 0x20) state.SkipWithError("the page was not loaded");
}

// The formats alone, in memory: one full page written, and read back.
void EncodeHeartCode(benchmark::State& state) {
  ScriptedDevice device;
  StartHeadless(device);
  DrawPicture();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = HeartScreenBytes(Page);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["ops/s"] = state.counters["pages/s"];
  state.SetLabel("page of " + std::to_string(bytes) + " bytes");
}

void EncodeAnsi(benchmark::State& state) {
  ScriptedDevice device;
  StartHeadless(device);
  DrawPicture();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = AnsiScreenBytes(Page);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["ops/s"] = state.counters["pages/s"];
  state.SetLabel("page of " + std::to_string(bytes) + " bytes");
}

void DecodeHeartCode(benchmark::State& state) {
  ScriptedDevice device;
  StartHeadless(device);
  DrawPicture();
  const std::string text = HeartScreenBytes(Page);
  PageGrid page;
  for (auto _ : state) {
    DecodeHeartIntoPage(text, page);
    benchmark::DoNotOptimize(&page);
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["ops/s"] = state.counters["pages/s"];
  state.SetLabel("page of " + std::to_string(text.size()) + " bytes");
}

}  // namespace

BENCHMARK(TypeTenThousandCharacters)
    ->Name("typing 10,000 characters, insert mode")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(DrawThousandSteps)->Name("draw mode, 1,000-step path")->Repetitions(5);
BENCHMARK(FillWholePage)->Name("block fill, whole page")->Repetitions(5);
BENCHMARK(CopyWholePage)->Name("block copy, whole page")->Repetitions(5);

BENCHMARK(SaveHeartCode)->Name("save a full page, heart code")->Repetitions(5);
BENCHMARK(SaveAnsi)->Name("save a full page, ANSI")->Repetitions(5);
BENCHMARK(LoadHeartCode)->Name("load a full page, heart code")->Repetitions(5);
BENCHMARK(EncodeHeartCode)->Name("heart code of a full page, in memory")->Repetitions(5);
BENCHMARK(EncodeAnsi)->Name("ANSI of a full page, in memory")->Repetitions(5);
BENCHMARK(DecodeHeartCode)->Name("decoding a full page of heart code")->Repetitions(5);

}  // namespace tintbox::bench