// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/KeySequences.h"

#include <array>

namespace tintbox {

namespace {

constexpr KeyPress Named(KeyName name, uint8_t mods = 0) { return KeyPress{.name = name, .modifiers = mods}; }
constexpr KeyPress Char(char32_t ch, uint8_t mods = 0) { return KeyPress{.codePoint = ch, .modifiers = mods}; }

constexpr std::array<KeyPress, 32> BuildControls() {
  std::array<KeyPress, 32> t{};
  t[0] = Char(' ', ModCtrl);
  for (int b = 1; b <= 26; ++b) t[b] = Char(static_cast<char32_t>('a' + b - 1), ModCtrl);
  for (int b = 28; b <= 31; ++b) t[b] = Char(static_cast<char32_t>("\\]^_"[b - 28]), ModCtrl);
  // Ctrl-H, Ctrl-I, Ctrl-M and Ctrl-[ are the keys, as on the PC.
  t[0x08] = Named(KeyName::Backspace);
  t[0x09] = Named(KeyName::Tab);
  t[0x0D] = Named(KeyName::Enter);
  t[0x1B] = Named(KeyName::Esc);
  return t;
}
constexpr auto Controls = BuildControls();

struct FinalKey {
  unsigned char final;
  KeyPress press;
};

constexpr std::array<FinalKey, 12> CsiFinals = {{
    {'A', Named(KeyName::Up)},   {'B', Named(KeyName::Down)},   {'C', Named(KeyName::Right)},
    {'D', Named(KeyName::Left)}, {'E', Named(KeyName::Center)}, {'F', Named(KeyName::End)},
    {'H', Named(KeyName::Home)}, {'P', Named(KeyName::F1)},     {'Q', Named(KeyName::F2)},
    {'R', Named(KeyName::F3)},   {'S', Named(KeyName::F4)},     {'Z', Named(KeyName::Tab, ModShift)},
}};

// SS3 adds the keypad's application mode.
constexpr std::array<FinalKey, 30> Ss3Finals = {{
    {'A', Named(KeyName::Up)},   {'B', Named(KeyName::Down)},   {'C', Named(KeyName::Right)},
    {'D', Named(KeyName::Left)}, {'E', Named(KeyName::Center)}, {'F', Named(KeyName::End)},
    {'H', Named(KeyName::Home)}, {'P', Named(KeyName::F1)},     {'Q', Named(KeyName::F2)},
    {'R', Named(KeyName::F3)},   {'S', Named(KeyName::F4)},     {'M', Named(KeyName::Enter)},
    {'j', Char('*')}, {'k', Char('+')}, {'l', Char(',')}, {'m', Char('-')}, {'n', Char('.')}, {'o', Char('/')},
    {'p', Char('0')}, {'q', Char('1')}, {'r', Char('2')}, {'s', Char('3')}, {'t', Char('4')}, {'u', Char('5')},
    {'v', Char('6')}, {'w', Char('7')}, {'x', Char('8')}, {'y', Char('9')}, {'X', Char('=')}, {'I', Named(KeyName::Tab)},
}};

constexpr std::array<TildeKey, 28> TildeKeys = {{
    {1, Named(KeyName::Home), false},  // Find, in tmux, screen and the Linux console
    {2, Named(KeyName::Ins), false},
    {3, Named(KeyName::Del), false},
    {4, Named(KeyName::End), false},  // Select
    {5, Named(KeyName::PgUp), false},
    {6, Named(KeyName::PgDn), false},
    {7, Named(KeyName::Home), false},  // rxvt
    {8, Named(KeyName::End), false},
    {11, Named(KeyName::F1), false},
    {12, Named(KeyName::F2), false},
    {13, Named(KeyName::F3), false},
    {14, Named(KeyName::F4), false},
    {15, Named(KeyName::F5), false},
    {17, Named(KeyName::F6), false},
    {18, Named(KeyName::F7), false},
    {19, Named(KeyName::F8), false},
    {20, Named(KeyName::F9), false},
    {21, Named(KeyName::F10), false},
    {23, Named(KeyName::F11), false},
    {24, Named(KeyName::F12), false},
    {25, Named(KeyName::F3, ModShift), true},
    {26, Named(KeyName::F4, ModShift), true},
    {28, Named(KeyName::F5, ModShift), true},
    {29, Named(KeyName::F6, ModShift), true},
    {31, Named(KeyName::F7, ModShift), true},
    {32, Named(KeyName::F8, ModShift), true},
    {33, Named(KeyName::F9, ModShift), true},
    {34, Named(KeyName::F10, ModShift), true},
}};

// kitty reports the keypad's keys in a private-use range, in this order.
constexpr int KittyKeypadFirst = 57399;
constexpr std::array<KeyPress, 29> KittyKeypad = {{
    Char('0'), Char('1'), Char('2'), Char('3'), Char('4'), Char('5'), Char('6'), Char('7'), Char('8'), Char('9'),
    Char('.'), Char('/'), Char('*'), Char('-'), Char('+'), Named(KeyName::Enter), Char('='), Char(','),
    Named(KeyName::Left), Named(KeyName::Right), Named(KeyName::Up), Named(KeyName::Down),
    Named(KeyName::PgUp), Named(KeyName::PgDn), Named(KeyName::Home), Named(KeyName::End),
    Named(KeyName::Ins), Named(KeyName::Del), Named(KeyName::Center),
}};

// kitty's and xterm's codes for the keys that send a control.
constexpr std::array<FinalKey, 5> ControlCodes = {{
    {8, Named(KeyName::Backspace)}, {9, Named(KeyName::Tab)}, {13, Named(KeyName::Enter)},
    {27, Named(KeyName::Esc)}, {127, Named(KeyName::Backspace)},
}};

template <size_t N>
const KeyPress* FindFinal(const std::array<FinalKey, N>& table, unsigned char final) {
  for (const FinalKey& k : table)
    if (k.final == final) return &k.press;
  return nullptr;
}

}  // namespace

KeyPress ControlPress(unsigned char b) { return b < Controls.size() ? Controls[b] : Named(KeyName::Backspace); }

KeyPress AltPress(unsigned char b) {
  KeyPress press = b < 0x20 || b == 0x7F ? ControlPress(b) : Char(b);
  press.modifiers |= ModAlt;
  return press;
}

bool IsStringIntroducer(unsigned char b) { return b == 'P' || b == ']' || b == '_' || b == '^' || b == 'X'; }

uint8_t ModifiersOf(int parameter) {
  if (parameter < 1) return 0;
  return static_cast<uint8_t>((parameter - 1) & (ModShift | ModAlt | ModCtrl));
}

const KeyPress* CsiKey(unsigned char final) { return FindFinal(CsiFinals, final); }
const KeyPress* Ss3Key(unsigned char final) { return FindFinal(Ss3Finals, final); }

const TildeKey* TildeKeyFor(int number) {
  for (const TildeKey& k : TildeKeys)
    if (k.number == number) return &k;
  return nullptr;
}

bool KeyForCode(int code, KeyPress& press) {
  if (code >= KittyKeypadFirst && code < KittyKeypadFirst + static_cast<int>(KittyKeypad.size())) {
    press = KittyKeypad[static_cast<size_t>(code - KittyKeypadFirst)];
    return true;
  }
  if (code >= 0 && code <= 0x7F) {
    if (const KeyPress* named = FindFinal(ControlCodes, static_cast<unsigned char>(code))) {
      press = *named;
      return true;
    }
  }
  // Other controls, and kitty's other keys (modifier keys, media keys, F13
  // and up) in the private-use area, are no keys.
  if (code < 0x20 || code == 0x7F || (code >= 0xE000 && code <= 0xF8FF) || code > 0x10FFFF) return false;
  press = Char(static_cast<char32_t>(code));
  return true;
}

bool ReadCsiFields(std::string_view text, CsiFields& out) {
  constexpr int MaxValue = 9999999;
  out.count = 1;
  size_t sub = 0;
  for (auto& field : out.values)
    for (int& v : field) v = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      int& v = out.values[out.count - 1][sub];
      if (v < 0) v = 0;
      if (v > MaxValue / 10) return false;
      v = v * 10 + (c - '0');
    } else if (c == ';') {
      if (out.count == CsiFields::MaxFields) return false;
      ++out.count;
      sub = 0;
    } else if (c == ':') {
      if (++sub == CsiFields::MaxSubFields) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace tintbox
