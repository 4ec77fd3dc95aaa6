// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The editor's main loop: one key at a time through the key table.
#include <cstdint>

namespace tintbox {

// Runs before the main loop waits for each key (a joint's screen work);
// nullptr for nothing.
extern void (*BeforeMainLoopKey)();
// True while the main loop waits for a key: the screen shows the page, with
// nothing over it.
extern bool MainLoopWaiting;

// Reads one key at a time, runs its command, refreshes the status position. Never returns.
[[noreturn]] void MainLoop();
// One pass of the main loop: read a key, dispatch it, refresh the position.
void RunMainLoopKey();

// Ins in the key loops and the Toggles menu: flip insert mode, flash it, set the cursor.
void ToggleInsertMode();

}  // namespace tintbox
