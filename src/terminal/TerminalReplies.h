// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the terminal device asks the terminal at start-up, and what it makes
// of the answers. The answers arrive with the keys; the key decoder hands
// their texts to these procedures.
#include <string_view>

#include "terminal/KeyDecoder.h"

namespace tintbox {

// What the terminal has answered so far.
struct StartupAnswers {
  int cursorStyle = -1;  // its DECSCUSR style, -1 before the answer
  // 1 when a direct colour came back or RGB is known, 0 when only the other
  // answers to those queries came, -1 before any.
  int directColour = -1;
  bool attributes = false;  // the answer to the device attributes query has come
};

// Has the decoder hand the answers to the start-up queries to answers.
void AwaitStartupAnswers(KeyDecoder& decoder, StartupAnswers& answers);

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
// What a DCS answer says of direct colour: 1 when it holds the direct colour
// or the RGB capability, 0 for another answer to those queries, -1 when it
// answers something else.
int DirectColourOf(std::string_view dcsText);
// The text of a control sequence from the terminal (after ESC [): true for
// the answer to the primary device attributes query (CSI ? ... c).
bool IsDeviceAttributesAnswer(std::string_view text);

// The cursor style (DECSCUSR 0..6) in the answer to DECRQSS " q": the text of
// the DCS reply, "1$r2 q" for a steady block. -1 when the text is not one.
int CursorStyleOf(std::string_view dcsText);

// The cursor style (DECSCUSR) that gives the user's cursor back at exit, from
// the terminal's answer to the cursor-style query (-1: none came). kitty
// answers 1 (blinking block) when no program has set a shape; 0, the
// terminal's default, brings back the shape its user configured.
int CursorStyleToRestore(int answer, bool kitty);

}  // namespace tintbox
