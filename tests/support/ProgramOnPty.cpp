// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/ProgramOnPty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tintbox::testing {

namespace {

constexpr std::string_view TakeScreen = "\x1b[?1049h";
constexpr std::string_view F12 = "\x1b[24~";  // a key the editor ignores
constexpr std::string_view EditingScreen = "NEW_FILE.000";

bool Passed(Clock::time_point since, int ms) { return Clock::now() - since >= std::chrono::milliseconds(ms); }

void ReadUntilStopped(PtyOutput* output) {
  char buffer[1 << 15];
  while (!output->stop.load()) {
    pollfd p{output->fd, POLLIN, 0};
    int ready = poll(&p, 1, 20);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    ssize_t n = read(output->fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO once the last slave descriptor closes
    Clock::time_point now = Clock::now();
    {
      std::lock_guard<std::mutex> lock(output->mutex);
      output->chunks.push_back(OutputChunk{now, static_cast<size_t>(n)});
      output->bytes.append(buffer, static_cast<size_t>(n));
    }
    output->total += static_cast<uint64_t>(n);
  }
  output->ended = true;
}

bool Holds(PtyOutput& output, std::string_view text, size_t from = 0) {
  std::lock_guard<std::mutex> lock(output.mutex);
  return output.bytes.find(text, from) != std::string::npos;
}

void Reap(ProgramOnPty& program) {
  kill(program.pid, SIGKILL);
  waitpid(program.pid, &program.status, 0);
  program.ended = true;
}

}  // namespace

bool OpenPty(PtyPair& pty, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&pty.master, &pty.slave, nullptr, nullptr, &size) != 0) {
    std::fprintf(stderr, "openpty: %s\n", std::strerror(errno));
    return false;
  }
  fcntl(pty.master, F_SETFD, FD_CLOEXEC);
  return true;
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

bool AttachToSlave(int slave, bool alsoStderr) {
  if (setsid() < 0) return false;
  if (ioctl(slave, TIOCSCTTY, 0) < 0) return false;
  if (dup2(slave, 0) < 0 || dup2(slave, 1) < 0) return false;
  if (alsoStderr && dup2(slave, 2) < 0) return false;
  if (slave > 2) close(slave);
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ReadFor(int fd, std::string& into, int ms) {
  Clock::time_point begin = Clock::now();
  do {
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, ms > 0 ? 20 : 0) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
  } while (!Passed(begin, ms));
  return true;
}

void StartReading(PtyOutput& output, int fd) {
  output.fd = fd;
  output.stop = false;
  output.ended = false;
  output.reader = std::thread(ReadUntilStopped, &output);
}

void StopReading(PtyOutput& output) {
  output.stop = true;
  if (output.reader.joinable()) output.reader.join();
}

PtyOutput::~PtyOutput() { StopReading(*this); }

std::string Output(PtyOutput& output) {
  std::lock_guard<std::mutex> lock(output.mutex);
  return output.bytes;
}

bool StartProgram(ProgramOnPty& program, const ProgramSetup& setup) {
  const std::string path = setup.program.empty() ? std::string(TINTBOX_PROGRAM) : setup.program;
  program.why.clear();
  program.status = 0;
  program.ended = false;
  program.output.total = 0;
  program.output.chunks.clear();
  program.output.bytes.clear();
  if (access(path.c_str(), X_OK) != 0) {
    program.why = "no program at " + path;
    return false;
  }
  program.workDir = setup.directory;
  program.ownDirectory = setup.directory.empty();
  if (program.ownDirectory) {
    char dir[] = "/tmp/tintbox-pty-XXXXXX";
    if (!mkdtemp(dir)) {
      program.why = "no temporary directory";
      return false;
    }
    program.workDir = dir;
  }
  if (!OpenPty(program.pty)) {
    program.why = "no pseudo-terminal";
    return false;
  }
  StartReading(program.output, program.pty.master);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : setup.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  program.start = Clock::now();
  program.pid = fork();
  if (program.pid == 0) {
    CloseFd(program.pty.master);
    if (!AttachToSlave(program.pty.slave, true) || chdir(program.workDir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    if (setup.colorTerm != nullptr) {
      setenv("COLORTERM", setup.colorTerm, 1);
    } else {
      unsetenv("COLORTERM");
    }
    if (setup.kitty) {
      setenv("KITTY_WINDOW_ID", "1", 1);
    } else {
      unsetenv("KITTY_WINDOW_ID");
    }
    if (setup.beforeExec) setup.beforeExec();
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  CloseFd(program.pty.slave);
  if (program.pid < 0) {
    program.why = "fork failed";
    StopProgram(program);
    return false;
  }
  return true;
}

void StopProgram(ProgramOnPty& program) {
  if (program.pid > 0 && !program.ended) Reap(program);
  program.pid = -1;
  StopReading(program.output);
  CloseFd(program.pty.master);
  std::error_code ignored;
  if (program.ownDirectory && !program.workDir.empty()) std::filesystem::remove_all(program.workDir, ignored);
  program.workDir.clear();
  program.ownDirectory = false;
}

ProgramOnPty::~ProgramOnPty() { StopProgram(*this); }

bool Send(ProgramOnPty& program, std::string_view bytes) { return WriteAll(program.pty.master, bytes); }

std::string Output(ProgramOnPty& program) { return Output(program.output); }

std::string OutputSinceTaken(ProgramOnPty& program) {
  std::lock_guard<std::mutex> lock(program.output.mutex);
  const std::string& all = program.output.bytes;
  size_t at = all.rfind(TakeScreen);
  return at == std::string::npos ? all : all.substr(at);
}

bool WaitForText(PtyOutput& output, std::string_view text, int ms, size_t from) {
  Clock::time_point begin = Clock::now();
  for (;;) {
    bool ended = output.ended;  // before the look, so that nothing read before the end is missed
    if (Holds(output, text, from)) return true;
    if (ended || Passed(begin, ms)) return false;
    {
      std::lock_guard<std::mutex> lock(output.mutex);
      from = std::max(from, output.bytes.size() > text.size() ? output.bytes.size() - text.size() : 0);
    }
    usleep(10'000);
  }
}

bool WaitForText(ProgramOnPty& program, std::string_view text, int ms, size_t from) {
  return WaitForText(program.output, text, ms, from);
}

uint64_t WaitForOutput(PtyOutput& output, uint64_t since, int quietMs, int maxMs) {
  Clock::time_point begin = Clock::now();
  Clock::time_point lastChange = begin;
  uint64_t seen = output.total.load();
  for (;;) {
    usleep(200);
    Clock::time_point now = Clock::now();
    uint64_t total = output.total.load();
    if (total != seen) {
      seen = total;
      lastChange = now;
    }
    if (seen > since && now - lastChange >= std::chrono::milliseconds(quietMs)) break;
    if (seen == since && now - begin >= std::chrono::milliseconds(maxMs)) break;
  }
  return seen - since;
}

uint64_t WaitForOutput(ProgramOnPty& program, uint64_t since, int quietMs, int maxMs) {
  return WaitForOutput(program.output, since, quietMs, maxMs);
}

uint64_t TypeAndSettle(ProgramOnPty& program, std::string_view bytes, int quietMs, int maxMs) {
  uint64_t before = program.output.total.load();
  Send(program, bytes);
  return WaitForOutput(program, before, quietMs, maxMs);
}

void WaitUntilQuiet(const std::vector<ProgramOnPty*>& programs) {
  Clock::time_point begin = Clock::now();
  Clock::time_point quietSince = begin;
  std::vector<uint64_t> seen;
  for (ProgramOnPty* program : programs) seen.push_back(program->output.total.load());
  while (!Passed(quietSince, 300) && !Passed(begin, 10'000)) {
    usleep(10'000);
    for (size_t i = 0; i < programs.size(); ++i) {
      uint64_t total = programs[i]->output.total.load();
      if (total != seen[i]) quietSince = Clock::now();
      seen[i] = total;
    }
  }
}

namespace {

struct Arrival {
  ProgramOnPty* program;
  PtyOutput* screen;
  enum { Starting, TipBoxClosed, Editing } stage = Starting;
};

// Keys sent before a program takes the terminal would be flushed with its old
// modes; once it has, F12 is kept and closes the tip box as soon as it opens.
bool Arrive(std::vector<Arrival>& arrivals) {
  Clock::time_point begin = Clock::now();
  for (;;) {
    bool all = true;
    for (Arrival& a : arrivals) {
      if (a.stage == Arrival::Starting && Holds(*a.screen, TakeScreen)) {
        Send(*a.program, F12);
        a.stage = Arrival::TipBoxClosed;
      }
      if (a.stage == Arrival::TipBoxClosed && Holds(*a.screen, EditingScreen)) a.stage = Arrival::Editing;
      all = all && a.stage == Arrival::Editing;
    }
    if (all) return true;
    if (Passed(begin, 30'000)) return false;
    usleep(10'000);
  }
}

}  // namespace

bool ReachEditingScreen(ProgramOnPty& program) { return ReachEditingScreen(program, program.output); }

bool ReachEditingScreen(ProgramOnPty& program, PtyOutput& screen) {
  std::vector<Arrival> arrivals = {{&program, &screen}};
  return Arrive(arrivals);
}

bool ReachEditingScreens(const std::vector<ProgramOnPty*>& programs) {
  std::vector<Arrival> arrivals;
  for (ProgramOnPty* program : programs) arrivals.push_back({program, &program->output});
  return Arrive(arrivals);
}

bool WaitForEnd(ProgramOnPty& program, int ms) {
  Clock::time_point begin = Clock::now();
  while (!program.ended) {
    if (waitpid(program.pid, &program.status, WNOHANG) == program.pid) {
      program.ended = true;
    } else if (Passed(begin, ms)) {
      Reap(program);
      return false;
    } else {
      usleep(20'000);
    }
  }
  // What was still on the way: the terminal ends once the program's last
  // descriptor of it has closed.
  Clock::time_point ended = Clock::now();
  while (!program.output.ended && !Passed(ended, 2'000)) usleep(5'000);
  return true;
}

}  // namespace tintbox::testing
