#pragma once
// What the terminal device asks the terminal at start-up, and what it makes
// of the answers. The answers arrive with the keys; the key decoder hands
// their texts to these procedures.
#include <string_view>

namespace tintbox {

// Sets a direct colour and asks for the colours back (DECRQSS of SGR), asks
// for the RGB capability (XTGETTCAP "RGB"), and then for the primary device
// attributes, which every terminal answers, last: once their answer is in,
// the others have come or never will.
constexpr std::string_view DirectColourQuery =
    "\x1b[48;2;1;2;3m"
    "\x1bP$qm\x1b\\"
    "\x1b[0m"
    "\x1bP+q524742\x1b\\"
    "\x1b[c";

// The text of a DECRQSS answer for SGR ("1$r0;48:2::1:2:3m"): true when it
// holds the direct colour the query set. A terminal that keeps only palette
// colours answers with the nearest palette entry instead.
bool AnswersDirectColour(std::string_view text);
// The text of an XTGETTCAP answer: true when it says the terminal has "RGB".
bool AnswersRgbCapability(std::string_view text);
// A whole control sequence from the terminal: true for the answer to the
// primary device attributes query (CSI ? ... c).
bool IsDeviceAttributesAnswer(std::string_view sequence);

// The cursor style (DECSCUSR) that gives the user's cursor back at exit, from
// the terminal's answer to the cursor-style query (-1: none came). kitty
// answers 1 (blinking block) when no program has set a shape; 0, the
// terminal's default, brings back the shape its user configured.
int CursorStyleToRestore(int answer, bool kitty);

}  // namespace tintbox
