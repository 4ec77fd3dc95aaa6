// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's start, shared by its two programs: tintbox, which edits in
// the terminal and converts, and tintbox-window, which edits in a window.
// The window lives in a program of its own so that the terminal program does
// not load SDL and the many libraries behind it.
#include "cli/CommandLine.h"
#include "ui/Program.h"

namespace tintbox {

// Opens the window and runs the editor there (never returns), or hands over
// to the window program and returns only when that failed, having said why.
using WindowOpener = void (*)(char** argv, const Command& command, StartPage& start);

// Reads the command line and does what it says: help, version, convert, or
// the editor on the terminal or, when asked or when there is a display and
// no terminal (windowOnly: always), in the window. Returns the exit code.
int ProgramMain(int argc, char** argv, bool windowOnly, WindowOpener openWindow);

// Started from a desktop (no terminal on standard input, a display there),
// the window is the natural screen.
bool WindowByDefault();

// Runs the editor on the device: on the start page when a file was named.
[[noreturn]] void RunEditor(ConsoleDevice& device, const Command& command, StartPage& start);

}  // namespace tintbox
