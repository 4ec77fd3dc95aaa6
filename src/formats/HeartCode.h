// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Heart code: a colour change in a screen file is byte 0x03 followed by one
// code character, the base-36 digit of a colour pair's index ("0".."9",
// "A".."Z"; "a".."z" read as capitals).
#include <cstdint>

namespace tintbox {

constexpr uint8_t HeartCodeIntroducer = 0x03;
// A byte that ends a screen file as if the file ended there.
constexpr uint8_t ScreenFileEnd = 0x1A;
// Characters placed on one line before the readers go on to the next.
constexpr int HeartLineLength = 80;

struct HeartColors {
  uint8_t fore;
  uint8_t back;
};

// The code character of the pair with these colours. Colours that match no
// pair get the pair with the same background and the nearest foreground.
uint8_t HeartCodeFor(uint8_t fore, uint8_t back);
bool IsHeartCodeCharacter(uint8_t ch);
// The colours of a code character; anything that is not one gives pair 0.
HeartColors HeartCodeColors(uint8_t code);

struct HeartDecoderState {
  uint8_t previous = 0x20;
  HeartColors colors{7, 0};  // of the current code, "0" at first
};

struct HeartDecoded {
  bool place = false;     // a character to place, in the colours below
  bool newCode = false;   // the byte made a new current code
  uint8_t character = 0;
  HeartColors colors{7, 0};
};

// Takes one byte of a screen file.
HeartDecoded HeartDecoder(HeartDecoderState& state, uint8_t byte);

// The readers' line rule, asked before each byte is read: the reader moves to
// the start of the next line when the byte about to be read is CR or a whole
// line of characters has been placed. The CR is then read and gives nothing.
inline bool HeartLineBreakBefore(uint8_t next, int placedOnLine) {
  return next == 0x0D || placedOnLine >= HeartLineLength;
}

}  // namespace tintbox
