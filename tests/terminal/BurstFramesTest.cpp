// SPDX-License-Identifier: GPL-2.0-or-later
// The real program on a pseudo-terminal: keys that arrive in one read are
// handled with one frame for all of them, not one each.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/ProgramOnPty.h"
#include "support/TempDir.h"

namespace tintbox::testing {
namespace {

namespace fs = std::filesystem;

TEST(BurstFramesTest, KeysInOneReadGetOneFrame) {
  TempDir temp("burst");
  const fs::path& dir = temp.path();
  ProgramOnPty program;
  ASSERT_TRUE(StartProgram(program, {.directory = dir})) << program.why;
  ASSERT_TRUE(ReachEditingScreen(program));
  ASSERT_TRUE(Send(program, "\x1b[5~\x1b[H"));  // PgUp, Home: column 1 of row 1
  WaitUntilQuiet({&program});

  // 200 Right keys at once take the cursor to column 80. A frame for each
  // would write the status line's column 200 times, hundreds of bytes; one
  // frame writes the new column digits and moves the cursor.
  size_t before = Output(program).size();
  std::string rights;
  for (int i = 0; i < 200; ++i) rights += "\x1b[C";
  ASSERT_TRUE(Send(program, rights));
  WaitUntilQuiet({&program});
  std::string frame = Output(program).substr(before);
  EXPECT_NE(frame.find("80"), std::string::npos) << "the status line does not show column 80";
  EXPECT_LT(frame.size(), 48u) << "more than one frame for keys that came at once";

  kill(program.pid, SIGTERM);
  WaitForEnd(program, 60000);
  StopProgram(program);
}

}  // namespace
}  // namespace tintbox::testing
