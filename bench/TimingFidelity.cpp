// SPDX-License-Identifier: GPL-2.0-or-later
// Timing fidelity: the real terminal device on a pseudo-terminal whose other
// end is read and thrown away. Each case runs in a child process that owns
// the pty as its terminal; the wall time of each wait-bearing procedure is
// compared with the waits it asked for.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Figures.h"
#include "Process.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "files/FileDialog.h"
#include "terminal/TerminalDevice.h"
#include "ui/Program.h"
#include "ui/Ui.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double LowestRatio = 1.00;
constexpr double HighestRatio = 1.02;

struct StopProbe {};

// Forwards everything to the terminal device, adding up the waits asked for
// and noting when the program first waits for a key (then stops the run).
class ProbeDevice final : public ConsoleDevice {
 public:
  explicit ProbeDevice(ConsoleDevice& inner) : inner_(inner) {}
  void Show(const ScreenImage& screen) override { inner_.Show(screen); }
  Key WaitKey() override {
    keyWait = Clock::now();
    throw StopProbe{};
  }
  bool KeyWaiting() override { return false; }
  void Sleep(unsigned ms) override {
    nominalMs += ms;
    inner_.Sleep(ms);
  }
  void ToneOn(unsigned hz) override { inner_.ToneOn(hz); }
  void ToneOff() override { inner_.ToneOff(); }
  void SetTypematic(uint8_t rate) override { inner_.SetTypematic(rate); }
  [[noreturn]] void End(int code) override {
    inner_.End(code);
    std::abort();
  }

  double nominalMs = 0;
  Clock::time_point keyWait;

 private:
  ConsoleDevice& inner_;
};

// One timed run: wall time and the waits asked for, in ms.
struct Timed {
  double wall;
  double nominal;
};

using TimedCase = std::function<std::vector<Timed>(ProbeDevice&)>;

// The editor as it stands after start-up, on the probe.
void StartEditor(ProbeDevice& probe) {
  StartConsole(probe);
  SetBreakChecking(false);
  BindAllKeys();
  ResetEditorState();
  ClearPage();
  RefreshStatus('O');
}

// Runs the case in a child process on a fresh pty; the runs it timed, or an
// empty list and the reason.
std::vector<Timed> RunOnTerminal(const TimedCase& timedCase, std::string& why) {
  PtyPair pty;
  if (!OpenPty(pty)) {
    why = "no pseudo-terminal";
    return {};
  }
  int results[2];
  if (pipe(results) != 0) {
    why = "no pipe";
    return {};
  }
  PtyOutput drain;
  StartReading(drain, pty.master);
  pid_t pid = fork();
  if (pid == 0) {
    close(results[0]);
    CloseFd(pty.master);
    if (!AttachToSlave(pty.slave, false)) _exit(126);
    static TerminalDevice terminal;
    if (!terminal.Start()) _exit(3);
    ProbeDevice probe(terminal);
    std::vector<Timed> runs = timedCase(probe);
    std::string text;
    for (const Timed& t : runs) text += std::to_string(t.wall) + " " + std::to_string(t.nominal) + "\n";
    WriteAll(results[1], text);
    _exit(0);
  }
  close(results[1]);
  CloseFd(pty.slave);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(results[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(results[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  StopReading(drain);
  CloseFd(pty.master);

  std::vector<Timed> runs;
  double wall, nominal;
  for (const char* p = text.c_str(); std::sscanf(p, "%lf %lf", &wall, &nominal) == 2;) {
    runs.push_back(Timed{wall, nominal});
    p = std::strchr(p, '\n');
    if (!p) break;
    ++p;
  }
  if (runs.empty()) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
      why = "the terminal device did not start";
    } else {
      why = "the timing run gave no result (status " + std::to_string(status) + ")";
    }
  }
  return runs;
}

void AddRatio(const std::string& name, const TimedCase& timedCase) {
  std::string why;
  std::vector<Timed> runs = RunOnTerminal(timedCase, why);
  if (!runs.empty() && runs.front().nominal <= 0) {
    runs.clear();
    why = "its waits are not in the program yet";
  }
  if (runs.empty()) {
    AddMissing("timing", name, GoalKind::Between, LowestRatio, HighestRatio, "ratio", why);
    return;
  }
  // The figure is the median run: other work on the machine can make any
  // one wait late, while a device that stretches waits stretches them all.
  std::vector<double> ratios;
  double wall = 0, nominal = 0;
  for (const Timed& t : runs) {
    wall += t.wall;
    nominal += t.nominal;
    ratios.push_back(t.wall / t.nominal);
  }
  std::sort(ratios.begin(), ratios.end());
  double median =
      ratios.size() % 2 ? ratios[ratios.size() / 2] : (ratios[ratios.size() / 2 - 1] + ratios[ratios.size() / 2]) / 2;
  Figure f;
  f.section = "timing";
  f.name = name;
  f.value = median;
  f.unit = "ratio";
  f.goal = GoalKind::Between;
  f.low = LowestRatio;
  f.high = HighestRatio;
  char note[160];
  std::snprintf(note, sizeof note, "%.2f ms for %.0f ms of waits; %zu run%s, mean %.4f, worst %.4f", wall / runs.size(),
                nominal / runs.size(), runs.size(), runs.size() == 1 ? "" : "s", wall / nominal, ratios.back());
  f.note = note;
  AddFigure(f);
}

// Times one call of the procedure, from its start to its return.
template <typename F>
Timed TimeCall(ProbeDevice& probe, F&& procedure) {
  probe.nominalMs = 0;
  Clock::time_point start = Clock::now();
  procedure();
  return Timed{Milliseconds(Clock::now() - start), probe.nominalMs};
}

}  // namespace

void MeasureTimingFidelity() {
  AddRatio("insert flash, 75 ms", [](ProbeDevice& probe) {
    StartEditor(probe);
    std::vector<Timed> runs;
    for (int i = 0; i < 10; ++i) {
      // Apart, as after a key: delays that follow closely are chained by the device.
      usleep(50'000);
      runs.push_back(TimeCall(probe, [] { RefreshStatus('5'); }));
    }
    return runs;
  });

  AddRatio("file message, 150 ms", [](ProbeDevice& probe) {
    StartEditor(probe);
    std::vector<Timed> runs;
    for (int i = 0; i < 10; ++i) {
      usleep(50'000);
      runs.push_back(TimeCall(probe, [] { ShowFindResult("NO_SUCH.HTC"); }));
    }
    return runs;
  });

  AddRatio("start-up title up to the tip box", [](ProbeDevice& probe) {
    StartConsole(probe);
    SetBreakChecking(false);
    BindAllKeys();
    ResetEditorState();  // its keyboard-rate wait would chain with the first step
    usleep(50'000);
    probe.nominalMs = 0;
    Clock::time_point start = Clock::now();
    try {
      StartupSequence();
    } catch (const StopProbe&) {
    }
    return std::vector<Timed>{Timed{Milliseconds(probe.keyWait - start), probe.nominalMs}};
  });
}

const MeasureGroup RegisterTimingFidelity(40, "timing", MeasureTimingFidelity);

}  // namespace tintbox::bench
