// SPDX-License-Identifier: GPL-2.0-or-later
// Key cost through the terminal: the real program on a pty, keys typed one at
// a time, CPU per key from the kernel's scheduler statistics (renderer and
// terminal device included), beside a program that only polls, reads and
// writes 16 bytes, measured in the same run: both warmed up first, then
// rounds of keys to each in turn, the figure the median of the rounds'
// ratios, as a user typing for a while gets it; mouse clicks beside cursor keys.
// And bursts: keys and mouse reports that arrive in one read get one frame,
// not one each.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "FewestBytes.h"
#include "Figures.h"
#include "Process.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/Random.h"
#include "support/ScriptedDevice.h"
#include "ui/Program.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double KeyCostGoal = 1.2;  // times the floor
constexpr double RightBurstGoalBytes = 48;
constexpr double PasteBytesGoal = 2.0;  // times the fewest
constexpr double PasteCpuGoalMs = 20;
constexpr int KeysPerCase = 660;
// The keys typed to each program before any is counted: the first keys after
// the start reach code and data nothing has touched yet.
constexpr int WarmUpKeys = 30;
// Rounds of KeysPerCase / Rounds keys each. On a shared machine one round in
// three or four lands on a busy moment for one program and not the other
// (rounds of one run spread 0.9..2.2): eleven keep those off the median.
constexpr int Rounds = 11;
constexpr double ClickBesideKeyGoal = 1.0;  // a click's CPU, times a cursor key's
constexpr double DragBytesGoal = 1.05;      // times the fewest
constexpr double DragFramesGoal = 1;
constexpr const char* MovesCase = "cursor moves through the terminal, CPU per key";
constexpr const char* ClicksCase = "mouse clicks through the terminal, CPU per click";

// What a terminal sends for the mouse in SGR's form: a press, a drag, a release.
std::string SgrReport(int code, int column, int row, char final) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" + std::to_string(row) + final;
}
constexpr int PasteCharacters = 10'000;

// CPU time of a process so far, in ns, from /proc/<pid>/schedstat; -1 when unknown.
long long CpuNs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  if (!(stat >> ns)) return -1;
  return ns;
}

struct KeyCase {
  const char* name;
  std::vector<std::string> keys;  // what the terminal sends, one key each
};

std::vector<KeyCase> Cases() {
  std::vector<KeyCase> cases;
  KeyCase typing{"typing through the terminal, CPU per key", {}};
  for (int i = 0; i < KeysPerCase; ++i) {
    typing.keys.push_back(std::string(1, static_cast<char>('a' + i % 26)));
    if (i % 60 == 59) typing.keys.back() = "\x1b[B";  // down a row now and then
  }
  cases.push_back(typing);
  KeyCase moves{MovesCase, {}};
  const char* arrows[] = {"\x1b[C", "\x1b[B", "\x1b[D", "\x1b[A"};
  for (int i = 0; i < KeysPerCase; ++i) moves.keys.push_back(arrows[i / 10 % 4]);
  cases.push_back(moves);
  KeyCase colours{"colour changes through the terminal, CPU per key", {}};
  for (int i = 0; i < KeysPerCase; ++i) colours.keys.push_back(i % 2 ? "#" : "\x1b[1;5C");
  cases.push_back(colours);
  // A click (a press and its release, in one read) on the next cell along,
  // as a cursor key moves to it: the cursor goes there, the status line follows.
  KeyCase clicks{ClicksCase, {}};
  for (int i = 0; i < KeysPerCase; ++i) {
    const int column = 1 + i % 80, row = 1 + i / 80 % 24;
    clicks.keys.push_back(SgrReport(0, column, row, 'M') + SgrReport(0, column, row, 'm'));
  }
  cases.push_back(clicks);
  return cases;
}

// Types the keys one at a time, each after the last one's output has settled;
// the CPU the process used, in ns, or -1.
long long CpuForKeys(ProgramOnPty& run, const std::vector<std::string>& keys) {
  long long before = CpuNs(run.pid);
  for (const std::string& key : keys) TypeAndSettle(run, key, 2, 100);
  long long after = CpuNs(run.pid);
  return before < 0 || after < 0 ? -1 : after - before;
}

// The program past its title and tip box, waiting in the main loop.
bool StartEditing(ProgramOnPty& run, std::string& why) {
  if (!StartProgram(run, {})) {
    why = run.why;
    return false;
  }
  usleep(3'700'000);  // the title
  WaitForOutput(run, 0, 300, 5000);
  TypeAndSettle(run, " ", 200, 500);  // the tip box, then the insert flash
  return true;
}

// The screens before and after a burst of keys that arrive together, through
// the program on a device that holds the burst as typed ahead: the fewest
// bytes of that change, and the frames the burst was shown in.
struct BurstChange {
  size_t fewest = 0;
  size_t frames = 0;
};
BurstChange FewestForBurst(const std::vector<Key>& before, const std::vector<Key>& burst) {
  struct Recorder final : public ConsoleDevice {
    std::vector<Key> keys;
    size_t next = 0;
    std::vector<ScreenImage> frames;
    size_t framesBeforeBurst = 0;
    size_t burstStart = 0;
    void Show(const ScreenImage& screen) override { frames.push_back(screen); }
    Key WaitKey() override {
      if (next >= keys.size()) throw OutOfKeys{};
      if (next == burstStart) framesBeforeBurst = frames.size();
      return keys[next++];
    }
    bool KeyWaiting() override { return next >= burstStart && next < keys.size(); }
    void Sleep(unsigned) override {}
    void ToneOn(unsigned) override {}
    void ToneOff() override {}
    void SetTypematic(uint8_t) override {}
    [[noreturn]] void End(int code) override { throw ProgramEnded{code}; }
  } device;
  device.keys = before;
  device.burstStart = device.keys.size();
  device.keys.insert(device.keys.end(), burst.begin(), burst.end());
  EditorState = EditorStateRecord{};
  RandomSeed = 0;
  try {
    RunProgram(device);
  } catch (const OutOfKeys&) {
  }
  FewestBytes model(false);
  for (size_t f = 0; f < device.framesBeforeBurst; ++f) model.Frame(device.frames[f]);
  return BurstChange{model.Frame(device.frames.back()), device.frames.size() - device.framesBeforeBurst};
}

// A paste of the text at the top left.
size_t FewestForPaste(const std::string& text) {
  std::vector<Key> paste;
  for (char c : text) paste.push_back(Ch(static_cast<uint8_t>(c)));
  return FewestForBurst({Space, PgUp, Home}, paste).fewest;
}

void AddKeyFigure(const char* name, double value, const std::string& note) {
  Figure f;
  f.section = "keys";
  f.name = name;
  f.value = value;
  f.unit = "x floor";
  f.goal = GoalKind::AtMost;
  f.high = KeyCostGoal;
  f.note = note;
  AddFigure(f);
}

}  // namespace

void MeasureTerminalKeyCost() {
  const std::vector<KeyCase> cases = Cases();
  auto missAll = [&](const std::string& why) {
    for (const KeyCase& c : cases) AddMissing("keys", c.name, GoalKind::AtMost, 0, KeyCostGoal, "x floor", why);
    AddMissing("keys", "a click beside a cursor key, CPU", GoalKind::AtMost, 0, ClickBesideKeyGoal, "x key", why);
    AddMissing("keys", "1,000 Right keys in one read", GoalKind::AtMost, 0, RightBurstGoalBytes, "bytes", why);
    AddMissing("keys", "a drag of 80 cells in one read, bytes", GoalKind::AtMost, 0, DragBytesGoal, "x fewest", why);
    AddMissing("keys", "a drag of 80 cells in one read, frames", GoalKind::AtMost, 0, DragFramesGoal, "frames", why);
    AddMissing("keys", "10,000-character paste, bytes", GoalKind::AtMost, 0, PasteBytesGoal, "x fewest", why);
    AddMissing("keys", "10,000-character paste, CPU", GoalKind::AtMost, 0, PasteCpuGoalMs, "ms", why);
  };
  std::string why;
  ProgramOnPty editor;
  if (!StartEditing(editor, why)) return missAll(why);
  ProgramOnPty floor;
  if (!StartProgram(floor, {.program = ProgramPath("tintbox_key_floor")})) {
    why = floor.why;
    StopProgram(editor);
    return missAll(why);
  }
  usleep(50'000);
  double movesRatio = 0, clicksRatio = 0;
  for (const KeyCase& c : cases) {
    for (ProgramOnPty* run : {&editor, &floor})
      for (int k = 0; k < WarmUpKeys; ++k) TypeAndSettle(*run, c.keys[static_cast<size_t>(k)], 2, 100);
    // Round by round, each program in turn (the other one first every other
    // round), so that whatever else the machine does falls on both alike.
    std::vector<double> ratios, editorUs, floorUs;
    const int perRound = KeysPerCase / Rounds;
    for (int round = 0; round < Rounds; ++round) {
      std::vector<std::string> keys(c.keys.begin() + round * perRound, c.keys.begin() + (round + 1) * perRound);
      long long e = -1, f = -1;
      if (round % 2 == 0) {
        e = CpuForKeys(editor, keys);
        f = CpuForKeys(floor, keys);
      } else {
        f = CpuForKeys(floor, keys);
        e = CpuForKeys(editor, keys);
      }
      if (e < 0 || f <= 0) break;
      ratios.push_back(static_cast<double>(e) / static_cast<double>(f));
      editorUs.push_back(static_cast<double>(e) / 1e3 / perRound);
      floorUs.push_back(static_cast<double>(f) / 1e3 / perRound);
    }
    if (ratios.size() < static_cast<size_t>(Rounds)) {
      AddMissing("keys", c.name, GoalKind::AtMost, 0, KeyCostGoal, "x floor", "no scheduler statistics");
      continue;
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    const double ratio = median(ratios);
    char note[200];
    std::snprintf(note, sizeof note, "%.1f us per key, floor %.1f us (medians); rounds %.2f..%.2f; %d keys after %d",
                  median(editorUs), median(floorUs), *std::min_element(ratios.begin(), ratios.end()),
                  *std::max_element(ratios.begin(), ratios.end()), KeysPerCase, WarmUpKeys);
    AddKeyFigure(c.name, ratio, note);
    // Each beside its own floor, so that a busier moment for one weighs less.
    if (std::string(c.name) == MovesCase) movesRatio = ratio;
    if (std::string(c.name) == ClicksCase) clicksRatio = ratio;
  }
  StopProgram(floor);
  Figure click;
  click.section = "keys";
  click.name = "a click beside a cursor key, CPU";
  click.value = movesRatio > 0 ? clicksRatio / movesRatio : 0;
  click.unit = "x key";
  click.goal = GoalKind::AtMost;
  click.high = ClickBesideKeyGoal;
  click.note = "a press and release decoded, the cursor moved, the frame drawn; against a Right key's";
  AddFigure(click);

  // 1,000 Right keys in one write: from column 1, the cursor ends at column 80.
  TypeAndSettle(editor, "\x1b[5~\x1b[H", 20, 200);
  std::string rights;
  for (int i = 0; i < 1000; ++i) rights += "\x1b[C";
  uint64_t burst = TypeAndSettle(editor, rights, 50, 500);
  Figure right;
  right.section = "keys";
  right.name = "1,000 Right keys in one read";
  right.value = static_cast<double>(burst);
  right.unit = "bytes";
  right.goal = GoalKind::AtMost;
  right.high = RightBurstGoalBytes;
  right.note = "the bytes written for all of them";
  AddFigure(right);
  StopProgram(editor);

  // A drag along row 5 from column 1 to 80, its 79 reports in one read: the
  // block grows under it in one frame, in as few bytes as the change takes.
  if (!StartEditing(editor, why)) return;
  TypeAndSettle(editor, SgrReport(0, 1, 5, 'M'), 20, 200);
  std::string drag;
  std::vector<Key> dragKeys;
  for (int column = 2; column <= 80; ++column) {
    drag += SgrReport(32, column, 5, 'M');
    dragKeys.push_back(MouseDrag(column, 5));
  }
  uint64_t dragged = TypeAndSettle(editor, drag, 50, 500);
  StopProgram(editor);
  BurstChange dragChange = FewestForBurst({Space, MousePress(1, 5)}, dragKeys);
  Figure dragBytes;
  dragBytes.section = "keys";
  dragBytes.name = "a drag of 80 cells in one read, bytes";
  dragBytes.value = dragChange.fewest ? static_cast<double>(dragged) / static_cast<double>(dragChange.fewest) : 0;
  dragBytes.unit = "x fewest";
  dragBytes.goal = GoalKind::AtMost;
  dragBytes.high = DragBytesGoal;
  dragBytes.note = std::to_string(dragged) + " bytes written, fewest for the change " + std::to_string(dragChange.fewest);
  AddFigure(dragBytes);
  Figure dragFrames;
  dragFrames.section = "keys";
  dragFrames.name = "a drag of 80 cells in one read, frames";
  dragFrames.value = static_cast<double>(dragChange.frames);
  dragFrames.unit = "frames";
  dragFrames.goal = GoalKind::AtMost;
  dragFrames.high = DragFramesGoal;
  dragFrames.note = "shown by the program for the burst of reports";
  AddFigure(dragFrames);

  // A paste of 10,000 characters at the top left of a fresh page.
  if (!StartEditing(editor, why)) return;
  TypeAndSettle(editor, "\x1b[5~\x1b[H", 20, 200);
  std::string text;
  for (int i = 0; i < PasteCharacters; ++i) text += static_cast<char>('!' + (i * 13) % 94);
  long long before = CpuNs(editor.pid);
  uint64_t pasted = TypeAndSettle(editor, "\x1b[200~" + text + "\x1b[201~", 50, 2000);
  long long after = CpuNs(editor.pid);
  StopProgram(editor);
  size_t fewest = FewestForPaste(text);
  Figure bytes;
  bytes.section = "keys";
  bytes.name = "10,000-character paste, bytes";
  bytes.value = fewest ? static_cast<double>(pasted) / static_cast<double>(fewest) : 0;
  bytes.unit = "x fewest";
  bytes.goal = GoalKind::AtMost;
  bytes.high = PasteBytesGoal;
  bytes.note = std::to_string(pasted) + " bytes written, fewest for the change " + std::to_string(fewest);
  AddFigure(bytes);
  Figure cpu;
  cpu.section = "keys";
  cpu.name = "10,000-character paste, CPU";
  cpu.value = before < 0 || after < 0 ? 0 : (after - before) / 1e6;
  cpu.unit = "ms";
  cpu.goal = GoalKind::AtMost;
  cpu.high = PasteCpuGoalMs;
  cpu.note = "from the scheduler statistics, reading, decoding, editing and drawing";
  AddFigure(cpu);
}

const MeasureGroup RegisterTerminalKeyCost(5, "keys", MeasureTerminalKeyCost);

}  // namespace tintbox::bench
