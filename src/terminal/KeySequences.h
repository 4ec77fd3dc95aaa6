// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The tables of what terminals send for keys: controls, the final bytes of
// CSI and SS3 sequences, the numbers of CSI ~ sequences and the code points
// of kitty's keyboard protocol, each turned into a key press.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/Keyboard.h"

namespace tintbox {

constexpr size_t MaxSequence = 64;  // no key sends a longer control sequence
constexpr size_t MaxString = 4096;  // nor is a reply to a query a longer string

// A C0 control byte or DEL as a key: Backspace, Tab, Enter, Esc, or Ctrl with
// the character whose control it is.
KeyPress ControlPress(unsigned char b);
// Esc and then this byte: Alt with its key.
KeyPress AltPress(unsigned char b);
// Esc and this byte start a string (DCS, OSC, APC, PM, SOS). It is also what
// Alt-Shift-P, Alt-], Alt-_, Alt-^ and Alt-Shift-X send.
bool IsStringIntroducer(unsigned char b);

// The modifier bits in a sequence's modifier parameter (1 + the bits; Caps
// Lock and Num Lock, Super, Hyper and Meta left out).
uint8_t ModifiersOf(int parameter);

// The key that CSI [1;m] final or SS3 final names, or null.
const KeyPress* CsiKey(unsigned char final);
const KeyPress* Ss3Key(unsigned char final);

// CSI number [;m] ~
struct TildeKey {
  int number;
  KeyPress press;
  bool unmodifiedOnly;  // F13..F20, which rxvt and the Linux console send for Shift-F3..F10
};
const TildeKey* TildeKeyFor(int number);

// A code point of kitty's keyboard protocol or of xterm's modifyOtherKeys as
// a key press (keypad keys, named keys, characters). False: no key.
bool KeyForCode(int code, KeyPress& press);

// The numeric parameters of a control sequence: fields separated by ';',
// each with sub-fields separated by ':'. Absent values are -1.
struct CsiFields {
  static constexpr size_t MaxFields = 8, MaxSubFields = 4;
  int values[MaxFields][MaxSubFields];
  size_t count = 0;
  int Get(size_t field, size_t sub) const { return field < count ? values[field][sub] : -1; }
};
// False when the text is not plain numbers (a private byte inside, too many
// fields, a number too long): no key sends such parameters.
bool ReadCsiFields(std::string_view text, CsiFields& out);

}  // namespace tintbox
