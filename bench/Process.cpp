// SPDX-License-Identifier: GPL-2.0-or-later
#include "Process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tintbox::bench {

std::string ProgramPath(const char* name) {
  char self[PATH_MAX];
  // readlink adds no terminating zero, so the path is built from the returned length. Keeping
  // everything up to the last slash turns /x/build/bench into /x/build/ plus the name.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::string("build/") + name;
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + name;
}

long ProcessStatusKB(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The colon keeps a field from matching a longer name that starts the same way; atol then skips
  // the blanks and stops before the unit.
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

long long ProcessCpuNs(pid_t pid) {
  std::error_code error;
  long long total = 0;
  bool any = false;
  // With the error code, a process that is already gone gives an empty loop and so -1, not an
  // exception.
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    long long ns = 0;
    if (stat >> ns) {
      total += ns;
      any = true;
    }
  }
  return any ? total : -1;
}

// Once the child has been collected here, later calls return false too but leave status alone, so
// keep the first value.
bool StillRunning(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == 0; }

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace tintbox::bench
