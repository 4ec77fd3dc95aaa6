// Key cost through the terminal: the real program on a pty, keys typed one at
// a time, CPU per key from the kernel's scheduler statistics (renderer and
// terminal device included), beside a program that only polls, reads and
// writes 16 bytes, measured in the same run. And bursts: keys that arrive
// in one read get one frame, not one each.
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "FewestBytes.h"
#include "Figures.h"
#include "Session.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/Random.h"
#include "support/ScriptedDevice.h"
#include "ui/Program.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double KeyCostGoal = 1.3;  // times the floor
constexpr double RightBurstGoalBytes = 48;
constexpr double PasteBytesGoal = 2.0;  // times the fewest
constexpr double PasteCpuGoalMs = 20;
constexpr int KeysPerCase = 300;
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
  KeyCase moves{"cursor moves through the terminal, CPU per key", {}};
  const char* arrows[] = {"\x1b[C", "\x1b[B", "\x1b[D", "\x1b[A"};
  for (int i = 0; i < KeysPerCase; ++i) moves.keys.push_back(arrows[i / 10 % 4]);
  cases.push_back(moves);
  KeyCase colours{"colour changes through the terminal, CPU per key", {}};
  for (int i = 0; i < KeysPerCase; ++i) colours.keys.push_back(i % 2 ? "#" : "\x1b[1;5C");
  cases.push_back(colours);
  return cases;
}

// Types the keys one at a time, each after the last one's output has settled;
// the CPU the process used, in ns, or -1.
long long CpuForKeys(ProgramRun& run, const std::vector<std::string>& keys) {
  long long before = CpuNs(run.pid);
  for (const std::string& key : keys) TypeAndSettle(run, key, 2, 100);
  long long after = CpuNs(run.pid);
  return before < 0 || after < 0 ? -1 : after - before;
}

// The program past its title and tip box, waiting in the main loop.
bool StartEditing(ProgramRun& run, std::string& why) {
  if (!StartProgram(run, ProgramPath("tintbox"), false, why)) return false;
  usleep(3'700'000);  // the title
  WaitForOutput(run, 0, 300, 5000);
  TypeAndSettle(run, " ", 200, 500);  // the tip box, then the insert flash
  return true;
}

// The screens before and after a paste of the text at the top left, through
// the program on a device that holds the keys as typed ahead: the fewest
// bytes of that change.
size_t FewestForPaste(const std::string& text) {
  struct Recorder final : public ConsoleDevice {
    std::vector<Key> keys;
    size_t next = 0;
    std::vector<ScreenImage> frames;
    size_t framesBeforePaste = 0;
    size_t pasteStart = 0;
    void Show(const ScreenImage& screen) override { frames.push_back(screen); }
    Key WaitKey() override {
      if (next >= keys.size()) throw OutOfKeys{};
      if (next == pasteStart) framesBeforePaste = frames.size();
      return keys[next++];
    }
    bool KeyWaiting() override { return next >= pasteStart && next < keys.size(); }
    void Sleep(unsigned) override {}
    void ToneOn(unsigned) override {}
    void ToneOff() override {}
    void SetTypematic(uint8_t) override {}
    [[noreturn]] void End(int code) override { throw ProgramEnded{code}; }
  } device;
  device.keys = {Space, PgUp, Home};
  device.pasteStart = device.keys.size();
  for (char c : text) device.keys.push_back(Ch(static_cast<uint8_t>(c)));
  EditorState = EditorStateRecord{};
  RandomSeed = 0;
  try {
    RunProgram(device);
  } catch (const OutOfKeys&) {
  }
  FewestBytes model(false);
  for (size_t f = 0; f < device.framesBeforePaste; ++f) model.Frame(device.frames[f]);
  return model.Frame(device.frames.back());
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
    AddMissing("keys", "1,000 Right keys in one read", GoalKind::AtMost, 0, RightBurstGoalBytes, "bytes", why);
    AddMissing("keys", "10,000-character paste, bytes", GoalKind::AtMost, 0, PasteBytesGoal, "x fewest", why);
    AddMissing("keys", "10,000-character paste, CPU", GoalKind::AtMost, 0, PasteCpuGoalMs, "ms", why);
  };
  std::string why;
  ProgramRun editor;
  if (!StartEditing(editor, why)) return missAll(why);
  ProgramRun floor;
  if (!StartProgram(floor, ProgramPath("tintbox_key_floor"), false, why)) {
    StopProgram(editor);
    return missAll(why);
  }
  usleep(50'000);
  for (const KeyCase& c : cases) {
    // Alternately, so that whatever else the machine does falls on both alike.
    long long editorNs = 0, floorNs = 0;
    for (int half = 0; half < 2; ++half) {
      std::vector<std::string> keys(c.keys.begin() + half * KeysPerCase / 2,
                                    c.keys.begin() + (half + 1) * KeysPerCase / 2);
      long long e = CpuForKeys(editor, keys), f = CpuForKeys(floor, keys);
      if (e < 0 || f < 0) {
        editorNs = floorNs = -1;
        break;
      }
      editorNs += e;
      floorNs += f;
    }
    if (editorNs < 0 || floorNs <= 0) {
      AddMissing("keys", c.name, GoalKind::AtMost, 0, KeyCostGoal, "x floor", "no scheduler statistics");
      continue;
    }
    char note[160];
    std::snprintf(note, sizeof note, "%.1f us per key, floor %.1f us; %d keys typed one at a time",
                  editorNs / 1e3 / KeysPerCase, floorNs / 1e3 / KeysPerCase, KeysPerCase);
    AddKeyFigure(c.name, static_cast<double>(editorNs) / static_cast<double>(floorNs), note);
  }
  StopProgram(floor);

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
