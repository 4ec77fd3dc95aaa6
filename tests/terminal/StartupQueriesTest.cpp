// SPDX-License-Identifier: GPL-2.0-or-later
// The real program on a pseudo-terminal that answers its start-up queries as
// xterm and kitty do: the colours it then draws with, and the cursor style it
// leaves behind.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "support/ProgramOnPty.h"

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

// Runs the program until it has drawn a while after the answers, then ends
// it with SIGTERM and reads what it wrote to the end.
Session RunOnPty(const Answers& answers) {
  Session session;
  ProgramOnPty program;
  if (!StartProgram(program, {.colorTerm = answers.colorTerm, .kitty = answers.kitty})) return session;
  bool cursorAnswered = false, coloursAnswered = answers.colours == nullptr;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  size_t answeredAt = 0;
  while (std::chrono::steady_clock::now() < until) {
    usleep(20'000);
    session.output = Output(program);
    if (!cursorAnswered && session.output.find("\x1bP$q q\x1b\\") != std::string::npos) {
      EXPECT_TRUE(Send(program, answers.cursorStyle));
      cursorAnswered = true;
    }
    if (!coloursAnswered && session.output.find("\x1b[c") != std::string::npos) {
      EXPECT_TRUE(Send(program, answers.colours));
      coloursAnswered = true;
      answeredAt = session.output.size();
    }
    // The title's first frames, drawn after the answers.
    if (cursorAnswered && coloursAnswered && session.output.size() > answeredAt + 4000) break;
  }
  session.answered = cursorAnswered && coloursAnswered;
  kill(program.pid, SIGTERM);
  WaitForEnd(program, 5000);
  session.output = Output(program);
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
