// SPDX-License-Identifier: GPL-2.0-or-later
// The real program on a pseudo-terminal: keys that nobody reads (the
// terminal is too small) are kept up to a bound; past it they are dropped,
// with one bell for the lot, and the program goes on.
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/EditorTest.h"
#include "support/ProgramOnPty.h"
#include "terminal/TerminalDevice.h"
#include "support/TempDir.h"

namespace tintbox::testing {
namespace {

namespace fs = std::filesystem;

void Resize(int master, unsigned short columns, unsigned short rows) {
  struct winsize size = {rows, columns, 0, 0};
  ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
}

size_t Bells(const std::string& output, size_t from) {
  return static_cast<size_t>(std::count(output.begin() + static_cast<std::ptrdiff_t>(from), output.end(), '\a'));
}

TEST(PendingInputTest, KeysPastTheBoundAreDroppedWithOneBell) {
  TempDir temp("pending");
  const fs::path& dir = temp.path();
  ProgramOnPty program;
  ASSERT_TRUE(StartProgram(program, {.directory = dir})) << program.why;
  ASSERT_TRUE(ReachEditingScreen(program));
  Resize(program.pty.master, 60, 20);
  ASSERT_TRUE(WaitForText(program, "TINTBOX needs 80x25.", 10000));
  size_t before = Output(program).size();

  // Exactly as many keys as are kept: no bell yet.
  const std::string chunk(4096, 'a');
  for (size_t sent = 0; sent < PendingKeyLimit; sent += chunk.size()) ASSERT_TRUE(Send(program, chunk));
  usleep(300'000);
  EXPECT_EQ(Bells(Output(program), before), 0u) << "a bell before anything was dropped";

  // Everything past the bound is dropped, with one bell however much it is.
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(Send(program, chunk));
  ASSERT_TRUE(WaitForText(program, "\a", 10000)) << "no bell for the dropped keys";
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(Send(program, chunk));
  usleep(300'000);
  EXPECT_EQ(Bells(Output(program), before), 1u);

  // The program goes on: back to full size, it shows its screen again.
  const size_t small = Output(program).size();
  Resize(program.pty.master, 80, 25);
  ASSERT_TRUE(WaitForText(program, "NEW_FILE.000", 10000, small));
  kill(program.pid, SIGTERM);
  ASSERT_TRUE(WaitForEnd(program, 60000));
  EXPECT_TRUE(WIFSIGNALED(program.status) && WTERMSIG(program.status) == SIGTERM) << program.status;
  StopProgram(program);
}

}  // namespace
}  // namespace tintbox::testing
