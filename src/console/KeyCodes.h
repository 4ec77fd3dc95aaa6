// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys as the key loops read them: the character keys they test for, the
// BIOS scan codes of the extended keys, and the tests the loops make of them.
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
// The rest of the codes the keyboard model gives, which no command takes.
constexpr uint8_t AltEsc = 0x01, AltBackspace = 0x0E, AltEnter = 0x1C, CtrlTab = 0x94, AltTab = 0xA5;
constexpr uint8_t CtrlIns = 0x92, AltIns = 0xA2, CtrlDel = 0x93, AltDel = 0xA3;
constexpr uint8_t Center = 0x4C, CtrlCenter = 0x8F;  // the keypad's 5 without Num Lock
constexpr uint8_t CtrlF12 = 0x8A, AltF11 = 0x8B, AltF12 = 0x8C;
constexpr uint8_t AltLeftBracket = 0x1A, AltSemicolon = 0x27, AltQuote = 0x28, AltBackquote = 0x29;
constexpr uint8_t AltBackslash = 0x2B, AltSlash = 0x35;
// Ctrl-2 and Ctrl-Space: the character 0, which comes as this extended code.
constexpr uint8_t CtrlTwo = 0x03;

// Scan code of Alt with a digit of the top row.
constexpr uint8_t AltDigit(char digit) {
  constexpr uint8_t AltOne = 0x78, AltZero = 0x81;
  return digit == '0' ? AltZero : digit >= '1' && digit <= '9' ? static_cast<uint8_t>(AltOne + digit - '1') : 0;
}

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
