// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// BIOS scan codes of the extended keys the editor uses, and the tests the key
// loops make of the keys they read.
#include <cstdint>

namespace tintbox {

// The character keys the loops test for, as ReadKey gives them.
namespace key {
constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = ' ';
}  // namespace key

// The key loops compare letters in capitals; only a..z change.
constexpr uint8_t UpperCase(uint8_t key) { return (key >= 'a' && key <= 'z') ? static_cast<uint8_t>(key - 32) : key; }

}  // namespace tintbox

namespace tintbox::scan {

constexpr uint8_t ShiftTab = 0x0F;
constexpr uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D;
constexpr uint8_t End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
constexpr uint8_t F1 = 0x3B, F10 = 0x44;
constexpr uint8_t ShiftF1 = 0x54, ShiftF10 = 0x5D;
constexpr uint8_t CtrlF1 = 0x5E, CtrlF10 = 0x67;
constexpr uint8_t AltF1 = 0x68, AltF10 = 0x71;
constexpr uint8_t CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlPgDn = 0x76, CtrlHome = 0x77;
constexpr uint8_t CtrlPgUp = 0x84;
constexpr uint8_t CtrlUp = 0x8D, CtrlDown = 0x91;
constexpr uint8_t AltUp = 0x98, AltPgUp = 0x99, AltEnd = 0x9F, AltDown = 0xA0, AltPgDn = 0xA1;
constexpr uint8_t AltMinus = 0x82, AltEquals = 0x83;
constexpr uint8_t AltLeft = 0x9B, AltRight = 0x9D, AltHome = 0x97;
constexpr uint8_t AltComma = 0x33, AltPeriod = 0x34;
constexpr uint8_t F11 = 0x85, F12 = 0x86, ShiftF11 = 0x87, ShiftF12 = 0x88, CtrlF11 = 0x89;
constexpr uint8_t AltRightBracket = 0x1B;

// A line break inside pasted text. No BIOS key hands this code over as an
// extended key (it is the make code of the 1 key), and no loop that takes a
// scan code as a character accepts it.
constexpr uint8_t PastedLineBreak = 0x02;

// Scan code of Alt with a letter, by the letter's key position.
constexpr uint8_t AltLetter(char letter) {
  constexpr uint8_t codes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  uint8_t upper = UpperCase(static_cast<uint8_t>(letter));
  return (upper >= 'A' && upper <= 'Z') ? codes[upper - 'A'] : 0;
}

// Up, Down, Left or Right. The loops that keep scan codes and characters in
// one variable ask this of either.
constexpr bool IsArrow(unsigned code) { return code == Up || code == Down || code == Left || code == Right; }

}  // namespace tintbox::scan
