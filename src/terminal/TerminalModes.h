// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's modes: taking it (raw input, the alternate screen, the key
// and mouse reports) and giving it back on every way out, the handlers of
// stop, continue and resize, and the escape strings built before any handler
// can run, so that a handler only has to write them.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>

namespace tintbox {

// What the signal handlers share with the device. The strings are built
// before any handler can run, so that a handler only has to write them.
struct TerminalRecord {
  int in = STDIN_FILENO;
  int out = STDOUT_FILENO;
  struct termios saved {};
  struct termios raw {};
  volatile sig_atomic_t taken = 0;  // the terminal is in our modes now
  char take[768] = {};              // enter our modes (the 16 palette entries too)
  size_t takeLength = 0;
  char reset[2][256] = {};          // leave them; the second is built when the user's cursor style is known
  size_t resetLength[2] = {};
  volatile sig_atomic_t resetIndex = 0;
  int wakePipe[2] = {-1, -1};
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  bool mouse = true;  // mouse reports asked for
  // 16 colours: the terminal's palette is set to the VGA's while the editor
  // runs (OSC 4) and given back on every way out (OSC 104).
  bool palette = false;
};


extern TerminalRecord Terminal;

// Leaves the terminal as it was; safe in a signal handler.
void RestoreTerminal();
void TakeTerminal();
// Wakes the device's wait from a handler.
void Wake();
// The ending path (which gives the terminal back), stop, continue and resize.
void InstallHandlers();
// The escape strings that take and give back the terminal, for the Linux
// console or any other, and the user's cursor style to leave (-1: unknown).
void BuildStrings(bool linuxConsole, int cursorStyle);
// The Linux console's modifier keys held right now, and whether it tells.
int LinuxConsoleModifiers();
bool HasLinuxConsoleModifiers();

}  // namespace tintbox
