// SPDX-License-Identifier: GPL-2.0-or-later
// The real program on pseudo-terminals: every signal that would end it goes
// through the ending path (the page rescued, the terminal given back, the
// signal's own status), and those that only ask for attention leave it be.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/PageView.h"
#include "formats/ScreenFormats.h"
#include "support/EditorTest.h"
#include "support/ProgramOnPty.h"
#include "support/TempDir.h"

namespace tintbox::testing {
namespace {

namespace fs = std::filesystem;

class EndingSignalsTest : public EditorTest {
 protected:
  static std::string Contents(const fs::path& file) { return ReadHostFile(file); }

  // The heart code of a blank page with the text at the starting cursor.
  static std::string PageWith(std::string_view text) {
    ClearPage();
    // Fills row 12 from column 40 without wrapping: "Sig" takes columns 40 to 42, as the keys
    // typed into the real program are expected to.
    for (size_t i = 0; i < text.size(); ++i)
      SetCell(static_cast<uint8_t>(40 + i), 12, 7, 0, static_cast<uint8_t>(text[i]));
    return HeartScreenBytes(Page);
  }

  TempDir temp{"signals"};
  const fs::path& base = temp.path();
};

// Passed as beforeExec: resource limits survive exec, so signals whose default action dumps core,
// such as SIGQUIT or SIGSYS, leave no core file behind. The limit is set in the child and does not
// touch the tests.
void NoCoreFile() {
  struct rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

TEST_F(EndingSignalsTest, EverySignalThatEndsTheProgramRescuesThePageAndGivesBackTheTerminal) {
  std::vector<int> signals = {SIGUSR1, SIGUSR2,   SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
                              SIGTRAP, SIGPWR,    SIGTERM, SIGHUP,  SIGQUIT,   SIGRTMIN, SIGRTMAX};
#if defined(SIGSTKFLT)
  signals.push_back(SIGSTKFLT);
#endif
  // All at once: each has the title to go through first.
  std::vector<ProgramOnPty> programs(signals.size());
  for (size_t i = 0; i < signals.size(); ++i) {
    fs::create_directories(base / std::to_string(i));
    ASSERT_TRUE(StartProgram(programs[i], {.directory = base / std::to_string(i), .beforeExec = NoCoreFile}))
        << programs[i].why;
  }
  std::vector<ProgramOnPty*> all;
  for (ProgramOnPty& program : programs) all.push_back(&program);
  ASSERT_TRUE(ReachEditingScreens(all));
  for (ProgramOnPty& program : programs) ASSERT_TRUE(Send(program, "Sig"));
  WaitUntilQuiet(all);  // the keys are typed

  std::string expected = PageWith("Sig");
  for (size_t i = 0; i < signals.size(); ++i) {
    ProgramOnPty& program = programs[i];
    const char* name = strsignal(signals[i]);
    kill(program.pid, signals[i]);
    ASSERT_TRUE(WaitForEnd(program, 10000)) << name << ": still running";
    EXPECT_TRUE(WIFSIGNALED(program.status) && WTERMSIG(program.status) == signals[i])
        << name << ": wait status " << program.status;
    EXPECT_EQ(Contents(base / std::to_string(i) / "RESCUE.HTC"), expected) << name;
    std::string last = OutputSinceTaken(program);
    EXPECT_NE(last.find("\x1b[?1049l"), std::string::npos) << name << ": still on the alternate screen";
    EXPECT_NE(last.find("\x1b[?2004l"), std::string::npos) << name << ": bracketed paste still on";
    for (const char* mode : {"\x1b[?1000l", "\x1b[?1002l", "\x1b[?1006l", "\x1b[?1015l"})
      EXPECT_NE(last.find(mode), std::string::npos) << name << ": mouse mode " << (mode + 3) << " not given back";
    struct termios modes {};
    ASSERT_EQ(tcgetattr(program.pty.master, &modes), 0);
    EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO)) << name << ": still in raw mode";
    StopProgram(program);
  }
}

TEST_F(EndingSignalsTest, SignalsThatOnlyAskForAttentionLeaveTheProgramEditing) {
  fs::create_directories(base);
  ProgramOnPty program;
  ASSERT_TRUE(StartProgram(program, {.directory = base})) << program.why;
  ASSERT_TRUE(ReachEditingScreen(program));
  for (int sig : {SIGIO, SIGURG, SIGWINCH, SIGCHLD}) kill(program.pid, sig);
  ASSERT_TRUE(Send(program, "Still here"));
  WaitUntilQuiet({&program});
  kill(program.pid, SIGTERM);
  ASSERT_TRUE(WaitForEnd(program, 10000));
  EXPECT_TRUE(WIFSIGNALED(program.status) && WTERMSIG(program.status) == SIGTERM) << program.status;
  EXPECT_EQ(Contents(base / "RESCUE.HTC"), PageWith("Still here"));
  StopProgram(program);
}

}  // namespace
}  // namespace tintbox::testing
