// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing a whole buffer to a file descriptor, through short writes and
// interrupted ones. Safe in a signal handler.
#include <cstddef>

namespace tintbox {

// False when a write fails or takes nothing; errno then tells why.
bool WriteAll(int fd, const char* bytes, size_t count);

}  // namespace tintbox
