// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pseudo-terminals for the benchmarks that need a real terminal: an 80x25 pty
// pair, and a thread that reads the master end and throws the bytes away,
// keeping only the time and size of each read (and the first bytes).
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tintbox::bench {

using Clock = std::chrono::steady_clock;

struct PtyPair {
  int master = -1;
  int slave = -1;
};

// Opens a pty pair of the given size; false (and an explanation on stderr)
// when the system has none.
bool OpenPty(PtyPair& pty, int columns = 80, int rows = 25);
void CloseFd(int& fd);

struct OutputChunk {
  Clock::time_point time;
  size_t bytes;
};

struct PtyDrain {
  int fd = -1;
  std::thread reader;
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> total{0};
  std::mutex mutex;
  std::vector<OutputChunk> chunks;  // every read, in order
  std::string head;                 // the first bytes read, for inspection
  size_t headLimit = 1 << 16;
};

// Starts reading fd on its own thread until StopDrain, end of file or an error.
void StartDrain(PtyDrain& drain, int fd);
void StopDrain(PtyDrain& drain);

// Makes the calling process a session leader with the slave as its
// controlling terminal, on standard input, output and (when wanted) error.
bool AttachToSlave(int slave, bool alsoStderr);

// Writes all of text to fd; false on failure.
bool WriteAll(int fd, const std::string& text);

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
