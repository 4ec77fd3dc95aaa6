// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The real program on an 80x25 pseudo-terminal, for the tests of what only
// the whole process shows: signals, limits, a lost terminal.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox::testing {

// Reads what fd has within the time into `into`; false once the other end is closed.
bool ReadFor(int fd, std::string& into, int ms);
// Writes all of bytes to fd (a gtest failure otherwise).
void Send(int fd, std::string_view bytes);

struct ProgramOnPty {
  pid_t pid = -1;
  int master = -1;     // the terminal's side: keys go in, the screen comes out
  std::string output;  // everything the program wrote so far
  int status = 0;      // wait status, once ended
  bool ended = false;
};

// Starts the program in the directory on a fresh pty. `beforeExec` runs in
// the child just before the program starts (limits, descriptors).
void StartProgram(ProgramOnPty& program, const std::filesystem::path& directory,
                  const std::function<void()>& beforeExec = {});
// Reads output until it holds the text; false after the time.
bool WaitForOutput(ProgramOnPty& program, std::string_view text, int ms);
// Closes the tip box and waits for the editing screen; false if it never came.
bool ReachEditingScreen(ProgramOnPty& program);
// The same for several programs at once, each on its own pty.
bool ReachEditingScreens(const std::vector<ProgramOnPty*>& programs);
// Reads the programs' output until none has written anything for 300 ms
// (at most 10 s): what was sent to them has been taken and shown.
void WaitUntilQuiet(const std::vector<ProgramOnPty*>& programs);
// Reads output until the program ends; false (and a SIGKILL) after the time.
bool WaitForEnd(ProgramOnPty& program, int ms);
// Ends the program if it still runs and closes the pty.
void StopProgram(ProgramOnPty& program);

// The output after the program last took the terminal: what it wrote since
// it entered the alternate screen (or all of it).
std::string OutputSinceTaken(const ProgramOnPty& program);

}  // namespace tintbox::testing
