// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The real program on a pseudo-terminal, driven as a user would: keys typed
// one at a time into the terminal, each followed by a wait until the screen's
// output has settled.
#include <sys/types.h>

#include <string>
#include <vector>

#include "Pty.h"
#include "console/ConsoleDevice.h"

namespace tintbox::bench {

struct ProgramRun {
  pid_t pid = -1;
  PtyPair pty;
  PtyDrain drain;
  Clock::time_point start;
  std::string workDir;  // its working directory, removed at the end
};

// Starts the program in a fresh directory on an 80x25 pty, as xterm with 16
// colours or 24-bit colour, with the arguments given; false and why when it
// cannot.
bool StartProgram(ProgramRun& run, const std::string& path, bool trueColor, std::string& why,
                  const std::vector<std::string>& args = {});
// Ends it (killed: what it leaves behind goes with its directory).
void StopProgram(ProgramRun& run);

// Waits until output that began after `since` bytes has been quiet for
// quietMs, or until maxMs pass with none; the bytes that came.
uint64_t WaitForOutput(ProgramRun& run, uint64_t since, int quietMs, int maxMs);
// Types bytes and waits for what they cause; the bytes of output.
uint64_t TypeAndSettle(ProgramRun& run, const std::string& bytes, int quietMs = 3, int maxMs = 150);

// Offset of the first byte of terminal output that lands in a cell, outside
// escape sequences, terminal strings and controls; npos when there is none.
size_t FirstCellByte(const std::string& out, bool skipBlanks = false);

// What a terminal sends for the key (xterm's sequences; Alt as an Esc prefix).
std::string TerminalBytes(Key key);

}  // namespace tintbox::bench
