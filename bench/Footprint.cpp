// SPDX-License-Identifier: GPL-2.0-or-later
// Footprint: the real program on a pseudo-terminal, driven through a short
// editing session by keys typed into the pty. Figures: the peak resident
// memory (VmHWM of the program's own image, read before it exits) and the
// time from starting the process to the first frame reaching the terminal.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Figures.h"
#include "Process.h"
#include "TerminalBytes.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double MemoryGoalMB = 3.6;
constexpr double FirstOutputGoalMs = 10.0;
// The keyboard-rate command waits 200 ms before the title begins.
constexpr double FirstTitleGoalMs = 210.0;

// What a terminal sends for Alt and a letter.
std::string AltKey(char letter) { return std::string("\x1b") + letter; }

// Types bytes into the terminal with a pause after them, as a user would.
void Type(int master, const std::string& bytes, unsigned pauseMs = 40) {
  WriteAll(master, bytes);
  usleep(pauseMs * 1000);
}

}  // namespace

void MeasureFootprint() {
  const char* memoryName = "peak resident memory, scripted session";
  const char* outputName = "start to first output";
  const char* frameName = "start to first title cells";
  auto missBoth = [&](const std::string& why) {
    AddMissing("footprint", memoryName, GoalKind::AtMost, 0, MemoryGoalMB, "MB", why);
    AddMissing("footprint", outputName, GoalKind::AtMost, 0, FirstOutputGoalMs, "ms", why);
    AddMissing("footprint", frameName, GoalKind::AtMost, 0, FirstTitleGoalMs, "ms", why);
  };

  ProgramOnPty run;
  if (!StartProgram(run, {})) return missBoth(run.why);
  const Clock::time_point start = run.start;
  const pid_t pid = run.pid;
  const int master = run.pty.master;

  // The start-up title takes about 3.6 s and ends in the tip box.
  int status = 0;
  bool running = true;
  for (int i = 0; i < 42 && running; ++i) {
    usleep(100'000);
    running = StillRunning(pid, status);
  }
  long peakKB = -1;
  if (running) {
    Type(master, " ");  // closes the tip box
    Type(master, "Footprint of a short session: typing, moving, dialogs.");
    Type(master, "\x1b[B\x1b[B\x1b[B\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D");
    Type(master, "\x1b[2~", 150);                      // insert off, with its flash
    Type(master, "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~");  // F1..F5
    Type(master, AltKey('a'), 200);                    // colour dialog
    Type(master, "\x1b[B\x1b[C\x1b[C", 100);
    Type(master, "\x1b", 300);       // Esc alone closes it
    Type(master, AltKey('f'), 200);  // character-set dialog
    Type(master, "\x1b", 300);
    Type(master, AltKey('d'), 150);  // draw mode: a box, then off
    Type(master, "\x1b[C\x1b[C\x1b[C\x1b[C\x1b[B\x1b[B\x1b[D\x1b[D\x1b[D\x1b[D\x1b[A\x1b[A");
    Type(master, AltKey('d'), 150);
    Type(master, AltKey('b'), 100);  // a block fill down to the bottom right
    Type(master, "\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A");
    Type(master, "\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D");
    Type(master, " \x1b[6~\x1b[F ", 100);
    Type(master, "FC#", 200);
    Type(master, AltKey('s'), 200);  // save as heart code
    Type(master, "FOOT.HTC\r", 400);
    Type(master, "H", 300);
    Type(master, AltKey('l'), 200);  // and load it back
    Type(master, "FOOT.HTC\r", 400);
    Type(master, AltKey('h'), 200);  // help, closed by a key
    Type(master, " ", 200);
    running = StillRunning(pid, status);
    if (running) peakKB = ProcessStatusKB(pid, "VmHWM");
    Type(master, AltKey('x'), 300);  // exit, confirmed
    Type(master, "Y\r", 0);
    for (int i = 0; i < 50 && StillRunning(pid, status); ++i) usleep(100'000);
  }
  bool ended = !StillRunning(pid, status);
  if (ended) run.pid = -1;  // reaped: nothing left to stop
  bool saved = access((run.workDir + "/FOOT.HTC").c_str(), R_OK) == 0;
  StopProgram(run);
  const PtyOutput& drain = run.output;

  if (peakKB < 0) {
    std::string why = "the program ended before the session";
    if (ended && WIFEXITED(status)) why += " (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
    if (!drain.bytes.empty()) why += ": " + drain.bytes.substr(0, drain.bytes.find('\n'));
    return missBoth(why);
  }

  Figure memory;
  memory.section = "footprint";
  memory.name = memoryName;
  memory.value = static_cast<double>(peakKB) / 1024.0;
  memory.unit = "MB";
  memory.goal = GoalKind::AtMost;
  memory.high = MemoryGoalMB;
  const std::string exit = !ended ? std::string("still running, stopped")
                           : WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                               : std::string("ended by a signal");
  memory.note = "VmHWM " + std::to_string(peakKB) + " kB; " + exit +
                (saved ? "; the session saved its file" : "; the session saved no file");
  AddFigure(memory);

  Figure output;
  output.section = "footprint";
  output.name = outputName;
  output.value = Milliseconds(drain.chunks.front().time - start);
  output.unit = "ms";
  output.goal = GoalKind::AtMost;
  output.high = FirstOutputGoalMs;
  output.note = "from fork to the first read of the terminal's modes being set";
  AddFigure(output);

  size_t first = FirstCellByte(drain.bytes);
  if (first == std::string::npos) {
    AddMissing("footprint", frameName, GoalKind::AtMost, 0, FirstTitleGoalMs, "ms", "no cell was ever written");
    return;
  }
  size_t offset = 0;
  Clock::time_point when = start;
  for (const OutputChunk& chunk : drain.chunks) {
    offset += chunk.bytes;
    if (offset > first) {
      when = chunk.time;
      break;
    }
  }
  Figure frame;
  frame.section = "footprint";
  frame.name = frameName;
  frame.value = Milliseconds(when - start);
  frame.unit = "ms";
  frame.goal = GoalKind::AtMost;
  frame.high = FirstTitleGoalMs;
  frame.note = "from fork to the read of the first cell written, after the keyboard-rate wait";
  AddFigure(frame);
}

const MeasureGroup RegisterFootprint(60, "footprint", MeasureFootprint);

}  // namespace tintbox::bench
