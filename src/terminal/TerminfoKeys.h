// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key sequences a terminal's terminfo entry lists.
#include <string>
#include <vector>

#include "console/Keyboard.h"

namespace tintbox {

struct KeySequence {
  std::string bytes;
  KeyPress press;
};

// The cursor, editing and function keys of the entry for term (none when the
// entry cannot be read). F13 and above are left out: many entries name the
// modified F-keys F13..F63, which would hide their modifiers; the decoder
// reads those sequences as F1..F12 with Shift, Ctrl or Alt.
std::vector<KeySequence> TerminfoKeySequences(const char* term);

}  // namespace tintbox
