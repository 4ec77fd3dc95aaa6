// SPDX-License-Identifier: GPL-2.0-or-later
// Output economy: the real program on a pseudo-terminal, typed at one key at
// a time, against the fewest bytes a terminal needs for the same frames.
//
// One session per colour mode: the start-up title, then scripts one after
// the other, each with keys that bring the screen to where it starts (not
// counted) and the keys that are counted. The frames come from the same keys
// run through the program on a recording device (one frame before each key,
// and one before each delay, as on the terminal when keys come one at a
// time); the fewest-bytes model goes through all of them, carrying the pen
// and the cursor, and is counted over each script's own frames.
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FewestBytes.h"
#include "Figures.h"
#include "Headless.h"
#include "Process.h"
#include "TerminalBytes.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/Random.h"
#include "files/ScreenFiles.h"
#include "formats/ScreenFormats.h"
#include "ui/Program.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double EconomyGoal = 1.05;
constexpr const char* PictureFile = "PICTURE.HTC";

struct Step {
  const char* name;  // counted under this name; nullptr: not counted
  Keys keys;
  bool resize = false;  // the terminal is resized (no keys): everything is drawn again
};

// Records every frame the program shows, with the frame count at each key.
class RecordingDevice final : public ConsoleDevice {
 public:
  void Show(const ScreenImage& screen) override { frames.push_back(screen); }
  Key WaitKey() override {
    if (next_ >= keys.size()) throw OutOfKeys{};
    keyFrames.push_back(frames.size());
    return keys[next_++];
  }
  bool KeyWaiting() override { return false; }  // typed one at a time
  void Sleep(unsigned ms) override {
    if (keyFrames.empty()) titleMs += ms;
  }
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void SetTypematic(uint8_t) override {}
  [[noreturn]] void End(int code) override { throw ProgramEnded{code}; }

  unsigned titleMs = 0;  // the waits before the first key
  std::vector<Key> keys;
  std::vector<ScreenImage> frames;
  std::vector<size_t> keyFrames;  // frames shown before key k was handed out

 private:
  size_t next_ = 0;
};

// Keys that type the text one line at a time from where the cursor is, in
// overwrite mode, each full line followed by Home and Down.
Keys TypedLines(int characters, int lineLength) {
  Keys keys;
  for (int i = 0; i < characters; ++i) {
    keys.keys.push_back(Ch(static_cast<uint8_t>('!' + (i * 7) % 94)));
    if ((i + 1) % lineLength == 0) keys.keys.insert(keys.keys.end(), {Home, Down});
  }
  return keys;
}

Keys LoadPicture() { return Keys{Alt('L'), Text(PictureFile), Enter}; }

std::vector<Step> Session() {
  std::vector<Step> steps;
  steps.push_back({nullptr, Keys{Space}});  // the tip box
  steps.push_back({nullptr, Keys{PgUp, Home, Down, Down}});
  steps.push_back({"typing 500 characters", TypedLines(500, 70)});
  Keys moves;
  for (int run = 0; run < 20; ++run) {
    const Key directions[] = {Right, Down, Left, Up};
    moves.keys.push_back(run % 5 == 4 ? PgDn : Home);
    for (int i = 0; i < 20; ++i) moves.keys.push_back(directions[(run + i / 5) % 4]);
  }
  steps.push_back({"cursor moves, runs of 20 and jumps", moves});
  Keys mixed;
  for (int word = 0; word < 60; ++word) {
    mixed.keys.push_back(word % 3 == 0 ? Down : word % 3 == 1 ? Right : Up);
    Keys text = Text(word % 2 ? "brush" : "ink");
    mixed.keys.insert(mixed.keys.end(), text.keys.begin(), text.keys.end());
    if (word % 7 == 6) mixed.keys.insert(mixed.keys.end(), {Home, Left});
  }
  steps.push_back({"mixed typing and moves", mixed});
  Keys colours;
  for (int i = 0; i < 60; ++i) colours.keys.insert(colours.keys.end(), {i % 4 == 3 ? Ext(scan::CtrlLeft) : Ext(scan::CtrlRight), Ch('#')});
  steps.push_back({"colour changes", colours});
  steps.push_back({nullptr, LoadPicture()});
  steps.push_back({"colour dialog, opened and closed", Keys{Alt('A'), Esc}});
  steps.push_back({"block fill, whole page",
                   Keys{PgUp, Home, Alt('B'), Space, PgDn, End, Space, Ch('F'), Ch('C'), Ch(0xB1)}});
  steps.push_back({nullptr, LoadPicture()});
  steps.push_back({"full repaint after a resize", Keys{}, true});
  return steps;
}

struct Counted {
  uint64_t written = 0;
  size_t fewest = 0;
  size_t frames = 0;
};

// The session through the recording device, in the directory that holds the
// picture; the fewest bytes of the title and of each counted step.
std::vector<Counted> CountFewest(const std::vector<Step>& steps, bool trueColor, unsigned& titleMs) {
  RecordingDevice device;
  std::vector<size_t> firstKey;  // index of each step's first key
  for (const Step& step : steps) {
    firstKey.push_back(device.keys.size());
    device.keys.insert(device.keys.end(), step.keys.keys.begin(), step.keys.keys.end());
  }
  EditorState = EditorStateRecord{};
  RandomSeed = 0;
  try {
    RunProgram(device);
  } catch (const OutOfKeys&) {
  }
  titleMs = device.titleMs;
  auto frameOfKey = [&](size_t key) {
    return key < device.keyFrames.size() ? device.keyFrames[key] : device.frames.size();
  };
  FewestBytes model(trueColor);
  std::vector<Counted> counted(steps.size() + 1);  // the title first
  size_t frame = 0;
  auto run = [&](size_t until, Counted& into) {
    for (; frame < until; ++frame) {
      into.fewest += model.Frame(device.frames[frame]);
      ++into.frames;
    }
  };
  run(frameOfKey(0), counted[0]);
  for (size_t s = 0; s < steps.size(); ++s) {
    if (steps[s].resize && frame > 0) {
      model.Forget();
      counted[s + 1].fewest += model.Frame(device.frames[frame - 1]);
      ++counted[s + 1].frames;
    }
    size_t end = s + 1 < steps.size() ? frameOfKey(firstKey[s + 1]) : device.frames.size();
    run(end, counted[s + 1]);
  }
  return counted;
}

// Where the first frame begins: the colour setting before the first clear,
// after the strings that set the terminal's modes.
size_t FirstFrameOffset(const std::string& head) {
  size_t clear = head.find("\x1b[2J");
  if (clear == std::string::npos) return 0;
  size_t sgr = head.rfind("\x1b[", clear - 1);
  return sgr == std::string::npos ? clear : sgr;
}

// The same session on the real program; the bytes written for the title and
// for each step. Empty, and why, when it could not run.
std::vector<Counted> CountWritten(const std::vector<Step>& steps, bool trueColor, const std::string& picture,
                                  unsigned titleMs, std::string& why) {
  ProgramOnPty run;
  if (!StartProgram(run, {.colorTerm = trueColor ? "truecolor" : nullptr})) {
    why = run.why;
    return {};
  }
  std::error_code error;
  std::filesystem::copy_file(picture, run.workDir + "/" + PictureFile, error);
  // The title ends in the tip box, which waits: the output stops.
  usleep(titleMs * 1000);
  WaitForOutput(run, 0, 400, 10'000);
  std::vector<Counted> counted(steps.size() + 1);
  {
    std::lock_guard<std::mutex> lock(run.output.mutex);
    counted[0].written = run.output.total.load() - FirstFrameOffset(run.output.bytes);
  }
  for (size_t s = 0; s < steps.size(); ++s) {
    const Step& step = steps[s];
    // Steps that are not counted may hold delays (the insert flash, file
    // messages): they are given time to end before the next key.
    int quiet = step.name ? 3 : 250;
    if (step.resize) {
      struct winsize size {};
      size.ws_col = 100;
      size.ws_row = 30;
      uint64_t before = run.output.total.load();
      ioctl(run.pty.master, TIOCSWINSZ, &size);
      counted[s + 1].written += WaitForOutput(run, before, 50, 1000);
    }
    for (Key key : step.keys.keys) counted[s + 1].written += TypeAndSettle(run, TerminalBytes(key), quiet, 150);
  }
  int status = 0;
  bool alive = waitpid(run.pid, &status, WNOHANG) == 0;
  StopProgram(run);
  if (!alive) {
    why = "the program ended during the session";
    return {};
  }
  return counted;
}

}  // namespace

void MeasureOutputEconomy() {
  const std::vector<Step> steps = Session();
  std::vector<std::string> names = {"start-up title, whole"};
  for (const Step& step : steps)
    if (step.name) names.push_back(step.name);
  auto missAll = [&](const std::string& why) {
    for (const std::string& name : names) AddMissing("output", name, GoalKind::AtMost, 0, EconomyGoal, "ratio", why);
  };

  // The picture the scripts load: block and line characters in many colours.
  char dir[] = "/tmp/tintbox-bench-picture-XXXXXX";
  if (!mkdtemp(dir)) return missAll("no temporary directory");
  std::string picture = std::string(dir) + "/" + PictureFile;
  char here[4096];
  if (!getcwd(here, sizeof here) || chdir(dir) != 0) return missAll("no temporary directory");
  {
    ScriptedDevice device;
    StartHeadless(device);
    DrawPicture();
    if (WriteHeartScreen(PictureFile) != FileFault::None) {
      (void)!chdir(here);
      return missAll("the picture could not be written");
    }
  }

  std::vector<double> worst(names.size(), 0);
  std::vector<std::string> notes(names.size());
  std::string why;
  for (bool trueColor : {false, true}) {
    unsigned titleMs = 0;
    std::vector<Counted> fewest = CountFewest(steps, trueColor, titleMs);  // loads the picture from here
    std::vector<Counted> written = CountWritten(steps, trueColor, picture, titleMs, why);
    if (written.empty()) break;
    size_t figure = 0;
    for (size_t s = 0; s <= steps.size(); ++s) {
      if (s > 0 && !steps[s - 1].name) continue;
      double ratio = fewest[s].fewest ? static_cast<double>(written[s].written) / static_cast<double>(fewest[s].fewest) : 0;
      worst[figure] = std::max(worst[figure], ratio);
      char text[120];
      std::snprintf(text, sizeof text, "%s%s %llu of fewest %zu bytes, %zu frames", notes[figure].empty() ? "" : "; ",
                    trueColor ? "24-bit" : "16-colour", static_cast<unsigned long long>(written[s].written),
                    fewest[s].fewest, fewest[s].frames);
      notes[figure] += text;
      ++figure;
    }
  }
  (void)!chdir(here);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (!why.empty()) return missAll(why);

  for (size_t i = 0; i < names.size(); ++i) {
    Figure f;
    f.section = "output";
    f.name = names[i];
    f.value = worst[i];
    f.unit = "ratio";
    f.goal = GoalKind::AtMost;
    f.high = EconomyGoal;
    f.note = notes[i];
    AddFigure(f);
  }
}

const MeasureGroup RegisterOutputEconomy(30, "output", MeasureOutputEconomy);

}  // namespace tintbox::bench

