// SPDX-License-Identifier: GPL-2.0-or-later
// Paste flood: the real program on a pseudo-terminal gets a 64 MB bracketed
// paste while nobody reads keys (the terminal is too small), then the room to
// type what it kept. Figures: the peak resident memory after the flood, and
// the resident memory once the kept keys are typed (what came back).
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Figures.h"
#include "Process.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double PeakGoalMB = 8.0;
constexpr double AfterGoalMB = 4.0;
constexpr size_t PasteBytes = size_t{64} << 20;

void Resize(int master, unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  ioctl(master, TIOCSWINSZ, &size);
}

// CPU ticks the process has used so far, or -1.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  long utime = 0, stime = 0;
  // After the name: state, then 10 fields before utime and stime.
  if (std::sscanf(text.c_str() + end + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) != 2)
    return -1;
  return utime + stime;
}

// Waits until the process has used no CPU for half a second; false after the time.
bool WaitIdle(pid_t pid, int seconds) {
  long last = -2;
  int quiet = 0;
  for (int i = 0; i < seconds * 10; ++i) {
    usleep(100'000);
    long now = CpuTicks(pid);
    quiet = now == last ? quiet + 1 : 0;
    last = now;
    if (quiet >= 5) return true;
  }
  return false;
}

}  // namespace

void MeasurePasteFlood() {
  const char* peakName = "peak resident memory, 64 MB pasted unread";
  const char* afterName = "resident memory after typing what was kept";
  auto missBoth = [&](const std::string& why) {
    AddMissing("footprint", peakName, GoalKind::AtMost, 0, PeakGoalMB, "MB", why);
    AddMissing("footprint", afterName, GoalKind::AtMost, 0, AfterGoalMB, "MB", why);
  };

  ProgramOnPty run;
  if (!StartProgram(run, {})) return missBoth(run.why);
  const int master = run.pty.master;
  const pid_t pid = run.pid;
  int status = 0;
  long peakKB = -1, afterKB = -1;
  usleep(4'200'000);  // the start-up title, up to the tip box
  WriteAll(master, " ");
  usleep(300'000);
  Resize(master, 60, 20);
  usleep(300'000);
  const std::string chunk(1 << 16, 'x');
  bool sent = WriteAll(master, "\x1b[200~");
  for (size_t done = 0; sent && done < PasteBytes; done += chunk.size()) sent = WriteAll(master, chunk);
  sent = sent && WriteAll(master, "\x1b[201~");
  if (sent && WaitIdle(pid, 60)) peakKB = ProcessStatusKB(pid, "VmHWM");
  Resize(master, 80, 25);
  const bool typed = peakKB >= 0 && WaitIdle(pid, 120);
  if (typed && StillRunning(pid, status)) afterKB = ProcessStatusKB(pid, "VmRSS");
  StopProgram(run);
  if (peakKB < 0) return missBoth("the program did not take the paste");

  Figure peak;
  peak.section = "footprint";
  peak.name = peakName;
  peak.value = static_cast<double>(peakKB) / 1024.0;
  peak.unit = "MB";
  peak.goal = GoalKind::AtMost;
  peak.high = PeakGoalMB;
  peak.note = "VmHWM " + std::to_string(peakKB) + " kB after the paste, the terminal too small";
  AddFigure(peak);
  if (afterKB < 0) {
    AddMissing("footprint", afterName, GoalKind::AtMost, 0, AfterGoalMB, "MB", "the kept keys were not typed");
    return;
  }
  Figure after = peak;
  after.name = afterName;
  after.value = static_cast<double>(afterKB) / 1024.0;
  after.high = AfterGoalMB;
  after.note = "VmRSS " + std::to_string(afterKB) + " kB";
  AddFigure(after);
}

const MeasureGroup RegisterPasteFlood(80, "keys", MeasurePasteFlood);

}  // namespace tintbox::bench
