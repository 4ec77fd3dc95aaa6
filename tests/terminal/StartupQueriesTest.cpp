// SPDX-License-Identifier: GPL-2.0-or-later
// The real program on a pseudo-terminal that answers its start-up queries as
// xterm and kitty do: the colours it then draws with, and the cursor style it
// leaves behind.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

namespace tintbox::testing {
namespace {

struct Answers {
  const char* cursorStyle;  // to "ESC P $ q SP q ESC \"
  const char* colours;      // to the direct-colour query, up to the device attributes
  bool kitty = false;
  const char* colorTerm = nullptr;
};

struct Session {
  std::string output;  // all the program wrote, to its end
  bool answered = false;
};

void ReadSome(int fd, std::string& into, int ms) {
  struct pollfd p = {fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return;
  char buffer[4096];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) into.append(buffer, static_cast<size_t>(n));
}

void Send(int fd, std::string_view bytes) { ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

// Runs the program until it has drawn a while after the answers, then ends
// it with SIGTERM and reads what it wrote to the end.
Session RunOnPty(const Answers& answers) {
  Session session;
  struct winsize size = {25, 80, 0, 0};
  int pty = -1;
  pid_t child = forkpty(&pty, nullptr, nullptr, &size);
  if (child < 0) return session;
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    if (answers.colorTerm != nullptr) {
      setenv("COLORTERM", answers.colorTerm, 1);
    } else {
      unsetenv("COLORTERM");
    }
    if (answers.kitty) {
      setenv("KITTY_WINDOW_ID", "1", 1);
    } else {
      unsetenv("KITTY_WINDOW_ID");
    }
    execl(TINTBOX_PROGRAM, TINTBOX_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  bool cursorAnswered = false, coloursAnswered = answers.colours == nullptr;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  size_t answeredAt = 0;
  while (std::chrono::steady_clock::now() < until) {
    ReadSome(pty, session.output, 20);
    if (!cursorAnswered && session.output.find("\x1bP$q q\x1b\\") != std::string::npos) {
      Send(pty, answers.cursorStyle);
      cursorAnswered = true;
    }
    if (!coloursAnswered && session.output.find("\x1b[c") != std::string::npos) {
      Send(pty, answers.colours);
      coloursAnswered = true;
      answeredAt = session.output.size();
    }
    // The title's first frames, drawn after the answers.
    if (cursorAnswered && coloursAnswered && session.output.size() > answeredAt + 4000) break;
  }
  session.answered = cursorAnswered && coloursAnswered;
  kill(child, SIGTERM);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end) ReadSome(pty, session.output, 20);
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  for (int i = 0; i < 5; ++i) ReadSome(pty, session.output, 10);
  close(pty);
  return session;
}

bool HasDirectColours(const std::string& output) {
  return output.find("48;2;0;0;170") != std::string::npos || output.find("38;2;85;85;255") != std::string::npos;
}

// The reset that ends the output: the cursor shown again, then its style.
bool RestoresCursorStyle(const std::string& output, int style) {
  return output.find("\x1b[?25h\x1b[" + std::to_string(style) + " q") != std::string::npos;
}

// In 16 colours the terminal's own palette is set to the VGA's (index 3 is
// the terminal's yellow: the VGA's brown) and given back at the end.
bool SetsVgaPalette(const std::string& output) {
  return output.find("\x1b]4;3;rgb:aa/55/00\x1b\\") != std::string::npos &&
         output.find("\x1b]4;9;rgb:ff/55/55\x1b\\") != std::string::npos;
}
bool GivesPaletteBack(const std::string& output) {
  const size_t set = output.rfind("\x1b]4;");
  const size_t reset = output.rfind("\x1b]104\x1b\\");
  return reset != std::string::npos && (set == std::string::npos || reset > set);
}

TEST(StartupQueriesTest, XtermThatAnswersWithTheDirectColourGetsTheVgaPaletteExactly) {
  Session s = RunOnPty({.cursorStyle = "\x1bP1$r2 q\x1b\\",
                   .colours = "\x1bP1$r0;48:2::1:2:3m\x1b\\\x1bP0+r524742\x1b\\\x1b[?65;1;2;6;9;15;16;17;18;21;22;28;29c"});
  ASSERT_TRUE(s.answered);
  EXPECT_TRUE(HasDirectColours(s.output));
  EXPECT_TRUE(RestoresCursorStyle(s.output, 2));
}

TEST(StartupQueriesTest, APaletteOnlyTerminalKeepsTheSixteenColours) {
  Session s = RunOnPty({.cursorStyle = "\x1bP1$r1 q\x1b\\", .colours = "\x1bP1$r0;48;5;16m\x1b\\\x1bP0+r524742\x1b\\\x1b[?62;22c"});
  ASSERT_TRUE(s.answered);
  EXPECT_FALSE(HasDirectColours(s.output));
  EXPECT_NE(s.output.find("\x1b[0;"), std::string::npos) << "nothing drawn";
  EXPECT_TRUE(RestoresCursorStyle(s.output, 1));  // a blinking block set by the user stays
  EXPECT_TRUE(SetsVgaPalette(s.output));
  EXPECT_TRUE(GivesPaletteBack(s.output));
}

TEST(StartupQueriesTest, KittyWithNoShapeSetGetsItsConfiguredCursorBack) {
  // kitty says it has 24-bit colour: only the cursor style is asked.
  Session s = RunOnPty({.cursorStyle = "\x1bP1$r1 q\x1b\\", .colours = nullptr, .kitty = true, .colorTerm = "truecolor"});
  ASSERT_TRUE(s.answered);
  EXPECT_TRUE(RestoresCursorStyle(s.output, 0));
  EXPECT_FALSE(RestoresCursorStyle(s.output, 1));
  // 24-bit colour from the start: the terminal's palette is left alone.
  EXPECT_EQ(s.output.find("\x1b]4;"), std::string::npos);
  EXPECT_EQ(s.output.find("\x1b]104"), std::string::npos);
}

}  // namespace
}  // namespace tintbox::testing
