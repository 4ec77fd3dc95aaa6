// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The programs the benchmarks run and what a live process shows of itself.
#include <sys/types.h>

#include <string>

#include "support/ProgramOnPty.h"

namespace tintbox::bench {

using testing::Clock;

double Milliseconds(Clock::duration d);

// A program beside the benchmark program: build/tintbox and its helpers.
std::string ProgramPath(const char* name = "tintbox");
// A field of a live process's /proc status in kB ("VmHWM", "VmRSS"), or -1.
long ProcessStatusKB(pid_t pid, const std::string& field);
// The CPU time a live process has used so far, all its threads, in ns (the
// scheduler's statistics); -1 when unknown.
long long ProcessCpuNs(pid_t pid);
// Collects the wait status when the process has ended.
bool StillRunning(pid_t pid, int& status);

}  // namespace tintbox::bench
