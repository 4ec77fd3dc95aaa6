// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text for a terminal that must show it and do nothing else: a file name
// on standard error cannot set the title, write the clipboard or move the
// cursor. Control bytes, the C1 controls and bytes that are no UTF-8 become
// visible escapes (\x1b), and a backslash is doubled so that an escape
// cannot be faked; every other character is shown as it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace tintbox {

// Appends the visible form of text to out (which holds length bytes) and
// keeps it NUL-terminated within capacity; an escape that does not fit is
// left out with all after it. Returns the new length. Safe in a signal
// handler: no allocation.
size_t AppendVisible(char* out, size_t capacity, size_t length, std::string_view text);

std::string VisibleText(std::string_view text);

}  // namespace tintbox
