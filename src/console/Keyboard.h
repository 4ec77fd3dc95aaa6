// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC keyboard: which key, with which of Shift, Ctrl and Alt held, gives
// which BIOS character or extended scan code. Every device describes a key
// press in the program's own terms (a named key or a character, and the
// modifiers) and takes the BIOS key from here, so that a terminal and a
// window never disagree about a key.
#include <cstdint>

#include "console/ConsoleDevice.h"

namespace tintbox {

// The keys that are not characters. Center is the keypad's 5 with Num Lock off.
enum class KeyName : uint8_t {
  None,  // the press is a character
  Backspace, Tab, Enter, Esc,
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Center,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Modifier bits, as xterm and kitty number them in their sequences.
constexpr uint8_t ModShift = 1, ModAlt = 2, ModCtrl = 4;

// One key press: a named key, or a character (a Unicode code point) when the
// name is None.
struct KeyPress {
  KeyName name = KeyName::None;
  char32_t codePoint = 0;
  uint8_t modifiers = 0;
};

// The function key with this number (1..12), or None.
KeyName FunctionKey(int number);

// What the BIOS hands over for the press: a character (ch != 0) or an extended
// key (ch == 0, scan != 0). {0, 0} when the PC has no code for it. Alt wins
// over Ctrl, and Ctrl over Shift, as in the BIOS. A character with no
// modifier is typed in code page 437 when the code page has it; the glyphs of
// 8, 9, 13 and 27 cannot be typed, since those codes are Backspace, Tab, Enter
// and Esc.
Key BiosKeyFor(KeyPress press);

inline bool IsNoKey(Key key) { return key.ch == 0 && key.scan == 0; }

}  // namespace tintbox
