// SPDX-License-Identifier: GPL-2.0-or-later
// The real program started without a terminal says which end is not one.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramOnPty.h"

namespace tintbox::testing {
namespace {

// Runs the program with the given standard input and output; returns what it
// wrote on standard error, and its wait status in status.
std::string RunWith(int in, int out, int& status) {
  int errors[2];
  EXPECT_EQ(pipe(errors), 0);
  pid_t child = fork();
  if (child == 0) {
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    execl(TINTBOX_PROGRAM, TINTBOX_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errors[1]);
  std::string said;
  while (ReadFor(errors[0], said, 100)) {
  }
  close(errors[0]);
  waitpid(child, &status, 0);
  return said;
}

TEST(NoTerminalTest, TheMessageSaysWhichEndIsNotATerminal) {
  PtyPair pty;
  ASSERT_TRUE(OpenPty(pty));
  const int slave = pty.slave;
  int null = open("/dev/null", O_RDWR);
  struct Case {
    int in, out;
    const char* problem;
  } cases[] = {
      {null, slave, "standard input is not a terminal"},
      {slave, null, "standard output is not a terminal"},
      {null, null, "standard input is not a terminal"},
  };
  for (const Case& c : cases) {
    int status = -1;
    std::string said = RunWith(c.in, c.out, status);
    EXPECT_EQ(said, std::string("tintbox: ") + c.problem +
                        "; this is a full-screen editor: run it in a terminal of at least 80x25\n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.problem << ": status " << status;
  }
  close(null);
  CloseFd(pty.slave);
  CloseFd(pty.master);
}

}  // namespace
}  // namespace tintbox::testing
