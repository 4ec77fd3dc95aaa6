// SPDX-License-Identifier: GPL-2.0-or-later
// The real program on pseudo-terminals: when its terminal output goes away
// under it, the page is rescued before it ends.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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

TEST_F(OutputLostTest, ALostTerminalOutputLeavesThePageInARescueFile) {
  TempDir temp("lost");
  const fs::path& dir = temp.path();

  // Keys go in through the controlling terminal; the screen goes out through
  // a second terminal, which is then closed without a hang-up of the first.
  struct winsize size = {25, 80, 0, 0};
  int screenMaster = -1, screenSlave = -1;
  ASSERT_EQ(openpty(&screenMaster, &screenSlave, nullptr, nullptr, &size), 0);
  int keys = -1;
  pid_t child = forkpty(&keys, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(screenSlave, STDOUT_FILENO);
    close(screenSlave);
    close(screenMaster);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("COLORTERM");
    execl(TINTBOX_PROGRAM, TINTBOX_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(screenSlave);

  std::string shown;
  for (int i = 0; i < 300 && shown.find("NEW_FILE.000") == std::string::npos; ++i) {
    ReadFor(screenMaster, shown, 50);
    if (shown.find("press a key") != std::string::npos) {
      Send(keys, "\x1b[24~");  // F12, which the editor ignores, closes the tip box
      shown.clear();
    }
    std::string ignored;
    ReadFor(keys, ignored, 0);
  }
  ASSERT_NE(shown.find("NEW_FILE.000"), std::string::npos) << "the editing screen never came up: " << shown.substr(shown.size() > 600 ? shown.size() - 600 : 0);
  Send(keys, "Lost?");
  ReadFor(screenMaster, shown, 500);

  close(screenMaster);
  Send(keys, "x");  // the next frame finds no terminal to write to

  int status = 0;
  pid_t ended = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ended == 0 && std::chrono::steady_clock::now() < until) {
    std::string ignored;
    ReadFor(keys, ignored, 0);  // keeps the key terminal from filling up
    usleep(20000);
    ended = waitpid(child, &status, WNOHANG);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(keys);
  ASSERT_EQ(ended, child) << "the program went on without its terminal";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;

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
