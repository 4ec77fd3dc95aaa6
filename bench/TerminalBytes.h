// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What goes over the terminal between a user and the program: the bytes a
// key sends, and where the program's output first lands in a cell.
#include <string>

#include "console/ConsoleDevice.h"

namespace tintbox::bench {

// Offset of the first byte of terminal output that lands in a cell, outside
// escape sequences, terminal strings and controls; npos when there is none.
size_t FirstCellByte(const std::string& out, bool skipBlanks = false);

// What a terminal sends for the key (xterm's sequences; Alt as an Esc prefix).
std::string TerminalBytes(Key key);

}  // namespace tintbox::bench
