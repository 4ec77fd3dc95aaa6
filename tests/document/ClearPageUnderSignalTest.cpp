// SPDX-License-Identifier: GPL-2.0-or-later
// The real program clears a tall page (Alt-C, Enter) and an ending signal
// comes in the very instant the replacement frees a page buffer (a library
// put into the program raises it there): the rescue sees the page whole, and
// the program ends by the signal with the terminal given back.
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/Page.h"
#include "support/ProgramOnPty.h"
#include "support/TempDir.h"

namespace tintbox::testing {
namespace {

namespace fs = std::filesystem;

TEST(ClearPageUnderSignalTest, ASignalInTheMiddleOfAClearFindsAWholePage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's runtime must come first in the program; the ordinary build runs this";
#endif
  TempDir temp("clear");
  const fs::path& base = temp.path();
  {
    std::ofstream tall(base / "TALL.HTC", std::ios::binary);
    for (int r = 1; r <= MaxPageHeight; ++r) tall << "row " << r << "\r\n";
  }
  const fs::path armed = base / "armed";
  // The buffer of a page of the least height: the one a fresh page brings.
  const size_t rowBytes = static_cast<size_t>(MinPageHeight + 1) * PageColumns * sizeof(Cell);
  const std::string window = std::to_string(rowBytes) + "-" + std::to_string(rowBytes + 64);
  ProgramOnPty program;
  const auto preload = [&] {
    struct rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    setenv("LD_PRELOAD", TINTBOX_SIGNAL_AFTER_FREE, 1);
    setenv("TINTBOX_FREE_SIGNAL_BYTES", window.c_str(), 1);
    setenv("TINTBOX_FREE_SIGNAL_ARMED", armed.c_str(), 1);
  };
  ASSERT_TRUE(StartProgram(program, {.directory = base, .beforeExec = preload})) << program.why;
  ASSERT_TRUE(ReachEditingScreen(program));
  ASSERT_TRUE(Send(program, "\x1bo" "TALL.HTC\r"));
  ASSERT_TRUE(WaitForText(program, "row 24", 20000));
  WaitUntilQuiet({&program});
  std::ofstream(armed) << "now";
  ASSERT_TRUE(Send(program, "\x1b" "c\r"));
  ASSERT_TRUE(WaitForEnd(program, 20000)) << "still running";
  EXPECT_TRUE(WIFSIGNALED(program.status) && WTERMSIG(program.status) == SIGTERM)
      << "ended by " << (WIFSIGNALED(program.status) ? strsignal(WTERMSIG(program.status)) : "exit");
  // Cleared, the page is blank and there is nothing to rescue; the tall page
  // it was is taken back, whole, if the signal came first.
  if (fs::exists(base / "RESCUE.HTC")) {
    EXPECT_EQ(fs::file_size(base / "RESCUE.HTC"), fs::file_size(base / "TALL.HTC"));
  }
  EXPECT_NE(OutputSinceTaken(program).find("\x1b[?1049l"), std::string::npos) << "still on the alternate screen";
  struct termios modes {};
  ASSERT_EQ(tcgetattr(program.pty.master, &modes), 0);
  EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO)) << "still in raw mode";
  StopProgram(program);
}

}  // namespace
}  // namespace tintbox::testing
