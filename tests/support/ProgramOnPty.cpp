// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/ProgramOnPty.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace tintbox::testing {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view TakeScreen = "\x1b[?1049h";

}  // namespace

bool ReadFor(int fd, std::string& into, int ms) {
  auto until = Clock::now() + std::chrono::milliseconds(ms);
  do {
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, ms > 0 ? 20 : 0) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
  } while (Clock::now() < until);
  return true;
}

void Send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    ASSERT_GT(n, 0) << "the terminal took no more keys";
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void StartProgram(ProgramOnPty& program, const std::filesystem::path& directory,
                  const std::function<void()>& beforeExec) {
  struct winsize size = {25, 80, 0, 0};
  program.pid = forkpty(&program.master, nullptr, nullptr, &size);
  ASSERT_GE(program.pid, 0);
  if (program.pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("COLORTERM");
    unsetenv("KITTY_WINDOW_ID");
    if (beforeExec) beforeExec();
    execl(TINTBOX_PROGRAM, TINTBOX_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
}

bool WaitForOutput(ProgramOnPty& program, std::string_view text, int ms) {
  auto until = Clock::now() + std::chrono::milliseconds(ms);
  size_t from = 0;
  while (program.output.find(text, from) == std::string::npos) {
    if (Clock::now() >= until) return false;
    from = program.output.size() > text.size() ? program.output.size() - text.size() : 0;
    if (!ReadFor(program.master, program.output, 20)) return program.output.find(text, from) != std::string::npos;
  }
  return true;
}

bool ReachEditingScreen(ProgramOnPty& program) {
  std::vector<ProgramOnPty*> one = {&program};
  return ReachEditingScreens(one);
}

bool ReachEditingScreens(const std::vector<ProgramOnPty*>& programs) {
  // Keys sent before a program takes the terminal would be flushed with its
  // old modes; once it has, F12 (which the editor ignores) is kept and
  // closes the tip box as soon as it opens. Every pty is read all along, so
  // that none of the programs waits on a full terminal.
  auto until = Clock::now() + std::chrono::seconds(30);
  std::vector<int> stage(programs.size(), 0);  // 0 starting, 1 F12 sent, 2 editing
  for (;;) {
    bool all = true;
    for (size_t i = 0; i < programs.size(); ++i) {
      ProgramOnPty& p = *programs[i];
      ReadFor(p.master, p.output, 0);
      if (stage[i] == 0 && p.output.find(TakeScreen) != std::string::npos) {
        Send(p.master, "\x1b[24~");
        stage[i] = 1;
      }
      if (stage[i] == 1 && p.output.find("NEW_FILE.000") != std::string::npos) stage[i] = 2;
      all = all && stage[i] == 2;
    }
    if (all) return true;
    if (Clock::now() >= until) return false;
    usleep(10000);
  }
}

void WaitUntilQuiet(const std::vector<ProgramOnPty*>& programs) {
  auto until = Clock::now() + std::chrono::seconds(10);
  auto quietSince = Clock::now();
  while (Clock::now() - quietSince < std::chrono::milliseconds(300) && Clock::now() < until) {
    for (ProgramOnPty* program : programs) {
      size_t before = program->output.size();
      ReadFor(program->master, program->output, 0);
      if (program->output.size() != before) quietSince = Clock::now();
    }
    usleep(10000);
  }
}

bool WaitForEnd(ProgramOnPty& program, int ms) {
  auto until = Clock::now() + std::chrono::milliseconds(ms);
  while (!program.ended) {
    ReadFor(program.master, program.output, 20);
    pid_t got = waitpid(program.pid, &program.status, WNOHANG);
    if (got == program.pid) program.ended = true;
    if (!program.ended && Clock::now() >= until) {
      kill(program.pid, SIGKILL);
      waitpid(program.pid, &program.status, 0);
      program.ended = true;
      return false;
    }
  }
  ReadFor(program.master, program.output, 0);  // what was still on the way
  return true;
}

void StopProgram(ProgramOnPty& program) {
  if (program.pid > 0 && !program.ended) {
    kill(program.pid, SIGKILL);
    waitpid(program.pid, &program.status, 0);
    program.ended = true;
  }
  if (program.master >= 0) close(program.master);
  program.master = -1;
}

std::string OutputSinceTaken(const ProgramOnPty& program) {
  size_t at = program.output.rfind(TakeScreen);
  return at == std::string::npos ? program.output : program.output.substr(at);
}

}  // namespace tintbox::testing
