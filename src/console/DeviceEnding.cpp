// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/DeviceEnding.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/WriteAll.h"

namespace tintbox {

namespace {

// What the handlers share; set before any handler can run.
struct EndingRecord {
  EmergencyHook hook = nullptr;
  void (*giveBack)() = nullptr;
  volatile sig_atomic_t hooked = 0;  // the last word has been asked for
  volatile sig_atomic_t asked = 0;   // the user asked to end
};

EndingRecord Ending;

// Every signal whose default action ends the process goes through the
// ending path: those sent from outside (a kill, a timer, a CPU limit)...
constexpr int EndingSignals[] = {
    SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,
#if defined(SIGPWR)
    SIGPWR,
#endif
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
};
// ...and the faults the program's own running raises.
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// Those whose default would end the program for nothing that matters here.
constexpr int IgnoredSignals[] = {SIGPIPE, SIGXFSZ, SIGIO};

void OnEndingSignal(int sig) {
  int saved = errno;
  SayLastWord(sig);
  signal(sig, SIG_DFL);
  raise(sig);
  errno = saved;
}

}  // namespace

void SetEmergencyHook(EmergencyHook hook) { Ending.hook = hook; }

void InstallEndingPath(void (*giveBack)()) {
  Ending.giveBack = giveBack;
  struct sigaction sa {};
  // A second ending signal waits until the first has had its last word; a
  // fault in the middle of it still runs its own handler, which gives the
  // device back before the end.
  sigfillset(&sa.sa_mask);
  for (int sig : FaultSignals) sigdelset(&sa.sa_mask, sig);
  sa.sa_handler = OnEndingSignal;
  for (int sig : EndingSignals) sigaction(sig, &sa, nullptr);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaction(sig, &sa, nullptr);
  // A fault inside the handler ends the program at once, the device given back.
  sa.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : FaultSignals) sigaction(sig, &sa, nullptr);
  sa.sa_flags = 0;
  sa.sa_handler = SIG_IGN;
  for (int sig : IgnoredSignals) sigaction(sig, &sa, nullptr);
}

void EndAsAsked() { Ending.asked = 1; }
bool EndWasAsked() { return Ending.asked != 0; }

// The hook speaks once; the device is given back on every pass, so that a
// fault in the middle of the last word still leaves the user a working
// terminal.
void SayLastWord(int cause) {
  if (Ending.asked) return;
  const char* line = nullptr;
  if (!Ending.hooked) {
    Ending.hooked = 1;
    if (Ending.hook != nullptr) line = Ending.hook(cause);
  }
  if (Ending.giveBack != nullptr) Ending.giveBack();
  if (line != nullptr) WriteAll(STDERR_FILENO, line, std::strlen(line));
}

// A lost device usually comes with a hang-up; it must not cut the last word
// short.
void EndWithoutDevice() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  SayLastWord(DeviceLost);
  _exit(1);
}

}  // namespace tintbox
