// SPDX-License-Identifier: GPL-2.0-or-later
// The real program on pseudo-terminals: when its terminal output goes away
// under it, the page is rescued before it ends.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/PageView.h"
#include "formats/ScreenFormats.h"
#include "support/EditorTest.h"
#include "support/ProgramOnPty.h"
#include "support/TempDir.h"

namespace tintbox::testing {
namespace {

namespace fs = std::filesystem;

class OutputLostTest : public EditorTest {};

std::string Last(const std::string& text, size_t bytes) { return text.substr(text.size() > bytes ? text.size() - bytes : 0); }

TEST_F(OutputLostTest, ALostTerminalOutputLeavesThePageInARescueFile) {
  TempDir temp("lost");
  const fs::path& dir = temp.path();

  // Keys go in through the controlling terminal; the screen goes out through
  // a second terminal, which is then closed without a hang-up of the first.
  PtyPair screen;
  ASSERT_TRUE(OpenPty(screen));
  ProgramOnPty program;
  const auto screenApart = [&] {
    dup2(screen.slave, STDOUT_FILENO);
    close(screen.slave);
    close(screen.master);
  };
  ASSERT_TRUE(StartProgram(program, {.directory = dir, .beforeExec = screenApart})) << program.why;
  CloseFd(screen.slave);
  PtyOutput shown;
  StartReading(shown, screen.master);

  ASSERT_TRUE(ReachEditingScreen(program, shown)) << "the editing screen never came up: " << Last(Output(shown), 600);
  ASSERT_TRUE(Send(program, "Lost?"));
  usleep(500'000);

  StopReading(shown);
  CloseFd(screen.master);
  ASSERT_TRUE(Send(program, "x"));  // the next frame finds no terminal to write to

  ASSERT_TRUE(WaitForEnd(program, 20000)) << "the program went on without its terminal";
  EXPECT_TRUE(WIFEXITED(program.status) && WEXITSTATUS(program.status) != 0) << "status " << program.status;

  std::string rescued = ReadHostFile(dir / "RESCUE.HTC");
  ClearPage();
  for (int i = 0; i < 5; ++i) SetCell(static_cast<uint8_t>(40 + i), 12, 7, 0, static_cast<uint8_t>("Lost?"[i]));
  std::string expected = HeartScreenBytes(Page);
  SetCell(45, 12, 7, 0, 'x');
  std::string withKey = HeartScreenBytes(Page);
  EXPECT_TRUE(rescued == expected || rescued == withKey) << "rescued: " << rescued.size() << " bytes";
}

}  // namespace
}  // namespace tintbox::testing
