#pragma once
// The whole program on a device: the key tables and the start-up order.
#include "console/ConsoleDevice.h"

namespace tintbox {

// Binds every command of every subsystem into the key table.
void BindAllKeys();
// The host asks to close the program (the window's close button) while it
// waits for a key: the exit question over whatever the screen shows; on no,
// the console is exactly as it was and the screen is shown again.
void AskToLeave();
// Starts the console on the device and runs the program; never returns.
[[noreturn]] void RunProgram(ConsoleDevice& device);

}  // namespace tintbox
