#pragma once
// What the terminal's answers to the program's queries say.
#include <string_view>

namespace tintbox {

// The cursor style (DECSCUSR 0..6) in the answer to DECRQSS " q": the text of
// the DCS reply, "1$r2 q" for a steady block. -1 when the text is not one.
int CursorStyleOf(std::string_view dcsText);

}  // namespace tintbox
