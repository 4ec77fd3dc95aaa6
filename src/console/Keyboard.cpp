// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Keyboard.h"

#include <array>
#include <cstddef>

#include "console/Cp437.h"
#include "console/KeyCodes.h"

namespace tintbox {

namespace {

constexpr Key C(uint8_t ch) { return Key{ch, 0}; }
constexpr Key X(uint8_t scan) { return Key{0, scan}; }

// A key of the PC keyboard: a named key with its four codes, or a character
// key (US layout) with its two characters and its Ctrl and Alt codes. A code
// left out is a combination the BIOS has no code for.
struct PcKeyRow {
  KeyName name = KeyName::None;
  char text = 0;     // a character key's character, and with Shift
  char shifted = 0;
  Key plain{}, shift{}, ctrl{}, alt{};
};

constexpr PcKeyRow PcKeys[] = {
    {.name = KeyName::Backspace, .plain = C(key::Backspace), .shift = C(key::Backspace), .ctrl = C(127), .alt = X(scan::AltBackspace)},
    {.name = KeyName::Tab, .plain = C(key::Tab), .shift = X(scan::ShiftTab), .ctrl = X(scan::CtrlTab), .alt = X(scan::AltTab)},
    {.name = KeyName::Enter, .plain = C(key::Enter), .shift = C(key::Enter), .ctrl = C(10), .alt = X(scan::AltEnter)},
    {.name = KeyName::Esc, .plain = C(key::Esc), .shift = C(key::Esc), .ctrl = C(key::Esc), .alt = X(scan::AltEsc)},
    {.name = KeyName::Up, .plain = X(scan::Up), .shift = X(scan::Up), .ctrl = X(scan::CtrlUp), .alt = X(scan::AltUp)},
    {.name = KeyName::Down, .plain = X(scan::Down), .shift = X(scan::Down), .ctrl = X(scan::CtrlDown), .alt = X(scan::AltDown)},
    {.name = KeyName::Left, .plain = X(scan::Left), .shift = X(scan::Left), .ctrl = X(scan::CtrlLeft), .alt = X(scan::AltLeft)},
    {.name = KeyName::Right, .plain = X(scan::Right), .shift = X(scan::Right), .ctrl = X(scan::CtrlRight), .alt = X(scan::AltRight)},
    {.name = KeyName::Home, .plain = X(scan::Home), .shift = X(scan::Home), .ctrl = X(scan::CtrlHome), .alt = X(scan::AltHome)},
    {.name = KeyName::End, .plain = X(scan::End), .shift = X(scan::End), .ctrl = X(scan::CtrlEnd), .alt = X(scan::AltEnd)},
    {.name = KeyName::PgUp, .plain = X(scan::PgUp), .shift = X(scan::PgUp), .ctrl = X(scan::CtrlPgUp), .alt = X(scan::AltPgUp)},
    {.name = KeyName::PgDn, .plain = X(scan::PgDn), .shift = X(scan::PgDn), .ctrl = X(scan::CtrlPgDn), .alt = X(scan::AltPgDn)},
    {.name = KeyName::Ins, .plain = X(scan::Ins), .shift = X(scan::Ins), .ctrl = X(scan::CtrlIns), .alt = X(scan::AltIns)},
    {.name = KeyName::Del, .plain = X(scan::Del), .shift = X(scan::Del), .ctrl = X(scan::CtrlDel), .alt = X(scan::AltDel)},
    {.name = KeyName::Center, .plain = X(scan::Center), .shift = X(scan::Center), .ctrl = X(scan::CtrlCenter), .alt = X(scan::Center)},
    {.name = KeyName::F1, .plain = X(scan::F1 + 0), .shift = X(scan::ShiftF1 + 0), .ctrl = X(scan::CtrlF1 + 0), .alt = X(scan::AltF1 + 0)},
    {.name = KeyName::F2, .plain = X(scan::F1 + 1), .shift = X(scan::ShiftF1 + 1), .ctrl = X(scan::CtrlF1 + 1), .alt = X(scan::AltF1 + 1)},
    {.name = KeyName::F3, .plain = X(scan::F1 + 2), .shift = X(scan::ShiftF1 + 2), .ctrl = X(scan::CtrlF1 + 2), .alt = X(scan::AltF1 + 2)},
    {.name = KeyName::F4, .plain = X(scan::F1 + 3), .shift = X(scan::ShiftF1 + 3), .ctrl = X(scan::CtrlF1 + 3), .alt = X(scan::AltF1 + 3)},
    {.name = KeyName::F5, .plain = X(scan::F1 + 4), .shift = X(scan::ShiftF1 + 4), .ctrl = X(scan::CtrlF1 + 4), .alt = X(scan::AltF1 + 4)},
    {.name = KeyName::F6, .plain = X(scan::F1 + 5), .shift = X(scan::ShiftF1 + 5), .ctrl = X(scan::CtrlF1 + 5), .alt = X(scan::AltF1 + 5)},
    {.name = KeyName::F7, .plain = X(scan::F1 + 6), .shift = X(scan::ShiftF1 + 6), .ctrl = X(scan::CtrlF1 + 6), .alt = X(scan::AltF1 + 6)},
    {.name = KeyName::F8, .plain = X(scan::F1 + 7), .shift = X(scan::ShiftF1 + 7), .ctrl = X(scan::CtrlF1 + 7), .alt = X(scan::AltF1 + 7)},
    {.name = KeyName::F9, .plain = X(scan::F1 + 8), .shift = X(scan::ShiftF1 + 8), .ctrl = X(scan::CtrlF1 + 8), .alt = X(scan::AltF1 + 8)},
    {.name = KeyName::F10, .plain = X(scan::F1 + 9), .shift = X(scan::ShiftF1 + 9), .ctrl = X(scan::CtrlF1 + 9), .alt = X(scan::AltF1 + 9)},
    {.name = KeyName::F11, .plain = X(scan::F11), .shift = X(scan::ShiftF11), .ctrl = X(scan::CtrlF11), .alt = X(scan::AltF11)},
    {.name = KeyName::F12, .plain = X(scan::F12), .shift = X(scan::ShiftF12), .ctrl = X(scan::CtrlF12), .alt = X(scan::AltF12)},
    {.text = 'a', .shifted = 'A', .ctrl = C(1), .alt = X(scan::AltLetter('a'))},
    {.text = 'b', .shifted = 'B', .ctrl = C(2), .alt = X(scan::AltLetter('b'))},
    {.text = 'c', .shifted = 'C', .ctrl = C(3), .alt = X(scan::AltLetter('c'))},
    {.text = 'd', .shifted = 'D', .ctrl = C(4), .alt = X(scan::AltLetter('d'))},
    {.text = 'e', .shifted = 'E', .ctrl = C(5), .alt = X(scan::AltLetter('e'))},
    {.text = 'f', .shifted = 'F', .ctrl = C(6), .alt = X(scan::AltLetter('f'))},
    {.text = 'g', .shifted = 'G', .ctrl = C(7), .alt = X(scan::AltLetter('g'))},
    {.text = 'h', .shifted = 'H', .ctrl = C(8), .alt = X(scan::AltLetter('h'))},
    {.text = 'i', .shifted = 'I', .ctrl = C(9), .alt = X(scan::AltLetter('i'))},
    {.text = 'j', .shifted = 'J', .ctrl = C(10), .alt = X(scan::AltLetter('j'))},
    {.text = 'k', .shifted = 'K', .ctrl = C(11), .alt = X(scan::AltLetter('k'))},
    {.text = 'l', .shifted = 'L', .ctrl = C(12), .alt = X(scan::AltLetter('l'))},
    {.text = 'm', .shifted = 'M', .ctrl = C(13), .alt = X(scan::AltLetter('m'))},
    {.text = 'n', .shifted = 'N', .ctrl = C(14), .alt = X(scan::AltLetter('n'))},
    {.text = 'o', .shifted = 'O', .ctrl = C(15), .alt = X(scan::AltLetter('o'))},
    {.text = 'p', .shifted = 'P', .ctrl = C(16), .alt = X(scan::AltLetter('p'))},
    {.text = 'q', .shifted = 'Q', .ctrl = C(17), .alt = X(scan::AltLetter('q'))},
    {.text = 'r', .shifted = 'R', .ctrl = C(18), .alt = X(scan::AltLetter('r'))},
    {.text = 's', .shifted = 'S', .ctrl = C(19), .alt = X(scan::AltLetter('s'))},
    {.text = 't', .shifted = 'T', .ctrl = C(20), .alt = X(scan::AltLetter('t'))},
    {.text = 'u', .shifted = 'U', .ctrl = C(21), .alt = X(scan::AltLetter('u'))},
    {.text = 'v', .shifted = 'V', .ctrl = C(22), .alt = X(scan::AltLetter('v'))},
    {.text = 'w', .shifted = 'W', .ctrl = C(23), .alt = X(scan::AltLetter('w'))},
    {.text = 'x', .shifted = 'X', .ctrl = C(24), .alt = X(scan::AltLetter('x'))},
    {.text = 'y', .shifted = 'Y', .ctrl = C(25), .alt = X(scan::AltLetter('y'))},
    {.text = 'z', .shifted = 'Z', .ctrl = C(26), .alt = X(scan::AltLetter('z'))},
    {.text = '1', .shifted = '!', .alt = X(scan::AltDigit('1'))},
    {.text = '2', .shifted = '@', .ctrl = X(scan::CtrlTwo), .alt = X(scan::AltDigit('2'))},
    {.text = '3', .shifted = '#', .alt = X(scan::AltDigit('3'))},
    {.text = '4', .shifted = '$', .alt = X(scan::AltDigit('4'))},
    {.text = '5', .shifted = '%', .alt = X(scan::AltDigit('5'))},
    {.text = '6', .shifted = '^', .ctrl = C(30), .alt = X(scan::AltDigit('6'))},
    {.text = '7', .shifted = '&', .alt = X(scan::AltDigit('7'))},
    {.text = '8', .shifted = '*', .alt = X(scan::AltDigit('8'))},
    {.text = '9', .shifted = '(', .alt = X(scan::AltDigit('9'))},
    {.text = '0', .shifted = ')', .alt = X(scan::AltDigit('0'))},
    {.text = '-', .shifted = '_', .ctrl = C(31), .alt = X(scan::AltMinus)},
    {.text = '=', .shifted = '+', .alt = X(scan::AltEquals)},
    {.text = '[', .shifted = '{', .ctrl = C(27), .alt = X(scan::AltLeftBracket)},
    {.text = ']', .shifted = '}', .ctrl = C(29), .alt = X(scan::AltRightBracket)},
    {.text = ';', .shifted = ':', .alt = X(scan::AltSemicolon)},
    {.text = '\'', .shifted = '"', .alt = X(scan::AltQuote)},
    {.text = '`', .shifted = '~', .alt = X(scan::AltBackquote)},
    {.text = '\\', .shifted = '|', .ctrl = C(28), .alt = X(scan::AltBackslash)},
    {.text = ',', .shifted = '<', .alt = X(scan::AltComma)},
    {.text = '.', .shifted = '>', .alt = X(scan::AltPeriod)},
    {.text = '/', .shifted = '?', .alt = X(scan::AltSlash)},
    {.text = ' ', .shifted = ' ', .ctrl = X(scan::CtrlTwo)},
};

constexpr size_t NamedKeyCount = static_cast<size_t>(KeyName::F12);

// The named keys lead the table in the order of KeyName.
constexpr bool NamedKeysInOrder() {
  for (size_t i = 0; i < NamedKeyCount; ++i)
    if (static_cast<size_t>(PcKeys[i].name) != i + 1) return false;
  return true;
}
static_assert(NamedKeysInOrder());

// The row of each ASCII character that a character key carries, or 0.
constexpr std::array<uint8_t, 128> BuildCharacterRows() {
  std::array<uint8_t, 128> rows{};
  for (size_t i = NamedKeyCount; i < std::size(PcKeys); ++i) {
    rows[static_cast<uint8_t>(PcKeys[i].text)] = static_cast<uint8_t>(i);
    rows[static_cast<uint8_t>(PcKeys[i].shifted)] = static_cast<uint8_t>(i);
  }
  return rows;
}
constexpr auto CharacterRows = BuildCharacterRows();

Key TypedCharacter(char32_t ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return Key{};  // controls are named keys, C1 codes no text
  int code = ch < 0x7F ? static_cast<int>(ch) : UnicodeToCp437(ch);
  if (code <= 0 || code == key::Backspace || code == key::Tab || code == key::Enter || code == key::Esc) return Key{};
  return C(static_cast<uint8_t>(code));
}

}  // namespace

KeyName FunctionKey(int number) {
  if (number < 1 || number > 12) return KeyName::None;
  return static_cast<KeyName>(static_cast<int>(KeyName::F1) + number - 1);
}

Key BiosKeyFor(KeyPress press) {
  const PcKeyRow* row = nullptr;
  if (press.name != KeyName::None) {
    row = &PcKeys[static_cast<size_t>(press.name) - 1];
  } else if (press.codePoint < CharacterRows.size() && CharacterRows[press.codePoint] != 0) {
    row = &PcKeys[CharacterRows[press.codePoint]];
  }
  const int mods = press.modifiers;
  if (row == nullptr) return mods & (ModAlt | ModCtrl) ? Key{} : TypedCharacter(press.codePoint);
  if (mods & ModAlt) return row->alt;
  if (mods & ModCtrl) return row->ctrl;
  if (row->name == KeyName::None) return C(static_cast<uint8_t>(mods & ModShift ? row->shifted : press.codePoint));
  return mods & ModShift ? row->shift : row->plain;
}

}  // namespace tintbox
