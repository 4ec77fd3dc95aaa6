// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The whole program on a device: the key tables and the start-up order.
#include <string>
#include <vector>

#include "console/ConsoleDevice.h"
#include "editor/PageView.h"

namespace tintbox {

// Binds every command of every subsystem into the key table.
void BindAllKeys();
// The host asks to close the program (the window's close button) while it
// waits for a key: the exit question over whatever the screen shows; on no,
// the console is exactly as it was and the screen is shown again.
void AskToLeave();
// Starts the console on the device with every key bound, a blank page and
// the editor's state reset: what the program does before its first screen.
void StartEditor(ConsoleDevice& device);
// Starts the console on the device and runs the program; never returns.
[[noreturn]] void RunProgram(ConsoleDevice& device);

// A page to start with instead of the title and the tip box: one opened from
// a file named on the command line, or an empty page of a new file's name.
struct StartPage {
  std::string name;
  PageGrid page;
  std::vector<std::string> notices;
  // Runs once the page is shown, before the first key (a joint starts here).
  void (*beforeMainLoop)() = nullptr;
};
[[noreturn]] void RunProgramOnPage(ConsoleDevice& device, StartPage start);

}  // namespace tintbox
