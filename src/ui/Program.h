#pragma once
// The whole program on a device: the key tables and the start-up order.
#include "console/ConsoleDevice.h"

namespace tintbox {

// Binds every command of every subsystem into the key table.
void BindAllKeys();
// Starts the console on the device and runs the program; never returns.
[[noreturn]] void RunProgram(ConsoleDevice& device);

}  // namespace tintbox
