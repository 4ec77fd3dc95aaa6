// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a program and prints its peak resident memory and processor time.
//
// A process's peak (ru_maxrss) starts from the memory of the process it was
// forked from: a child of the benchmark, which holds every page it measured
// before, would report the benchmark's size and not the program's. This
// launcher is small, so what it reports is the program's own.
//
//   tintbox_peak_of PROGRAM ARGS...
//   prints "PEAK_KB USER_US SYSTEM_US STATUS" on standard output and exits 0,
//   or exits 127 when the program could not be started.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 127;
  const pid_t pid = fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 127;
  const long user = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec;
  const long system = usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
  std::printf("%ld %ld %ld %d\n", usage.ru_maxrss, user, system, status);
  return 0;
}
