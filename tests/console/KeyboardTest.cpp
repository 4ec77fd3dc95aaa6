// SPDX-License-Identifier: GPL-2.0-or-later
// The PC keyboard model against the BIOS codes of the PC's own keyboard.
#include "console/Keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/KeyCodes.h"

namespace tintbox {
namespace {

constexpr Key Ch(uint8_t c) { return Key{c, 0}; }
constexpr Key Ext(uint8_t s) { return Key{0, s}; }
constexpr Key NoKey{};

constexpr uint8_t Shift = ModShift, Ctrl = ModCtrl, Alt = ModAlt;

struct Case {
  const char* what;
  KeyPress press;
  Key expected;
};

KeyPress Named(KeyName name, uint8_t mods = 0) { return KeyPress{.name = name, .modifiers = mods}; }
KeyPress Char(char32_t ch, uint8_t mods = 0) { return KeyPress{.codePoint = ch, .modifiers = mods}; }

const std::vector<Case> Cases = {
    // Named keys, each with its four BIOS codes where they differ.
    {"Enter", Named(KeyName::Enter), Ch(13)},
    {"Ctrl-Enter", Named(KeyName::Enter, Ctrl), Ch(10)},
    {"Alt-Enter", Named(KeyName::Enter, Alt), Ext(0x1C)},
    {"Tab", Named(KeyName::Tab), Ch(9)},
    {"Shift-Tab", Named(KeyName::Tab, Shift), Ext(scan::ShiftTab)},
    {"Ctrl-Tab", Named(KeyName::Tab, Ctrl), Ext(0x94)},
    {"Alt-Tab", Named(KeyName::Tab, Alt), Ext(0xA5)},
    {"Backspace", Named(KeyName::Backspace), Ch(8)},
    {"Ctrl-Backspace", Named(KeyName::Backspace, Ctrl), Ch(127)},
    {"Alt-Backspace", Named(KeyName::Backspace, Alt), Ext(0x0E)},
    {"Esc", Named(KeyName::Esc), Ch(27)},
    {"Alt-Esc", Named(KeyName::Esc, Alt), Ext(0x01)},
    {"Up", Named(KeyName::Up), Ext(scan::Up)},
    {"Shift-Up", Named(KeyName::Up, Shift), Ext(scan::Up)},
    {"Ctrl-Up", Named(KeyName::Up, Ctrl), Ext(0x8D)},
    {"Alt-Up", Named(KeyName::Up, Alt), Ext(0x98)},
    {"Ctrl-Down", Named(KeyName::Down, Ctrl), Ext(0x91)},
    {"Alt-Left", Named(KeyName::Left, Alt), Ext(0x9B)},
    {"Ctrl-Right", Named(KeyName::Right, Ctrl), Ext(scan::CtrlRight)},
    {"Ctrl-Home", Named(KeyName::Home, Ctrl), Ext(scan::CtrlHome)},
    {"Alt-End", Named(KeyName::End, Alt), Ext(0x9F)},
    {"Ctrl-PgUp", Named(KeyName::PgUp, Ctrl), Ext(scan::CtrlPgUp)},
    {"Alt-PgDn", Named(KeyName::PgDn, Alt), Ext(0xA1)},
    {"Ctrl-Ins", Named(KeyName::Ins, Ctrl), Ext(0x92)},
    {"Alt-Del", Named(KeyName::Del, Alt), Ext(0xA3)},
    {"keypad 5", Named(KeyName::Center), Ext(0x4C)},
    {"Ctrl-keypad 5", Named(KeyName::Center, Ctrl), Ext(0x8F)},
    {"F1", Named(KeyName::F1), Ext(scan::F1)},
    {"Shift-F10", Named(KeyName::F10, Shift), Ext(scan::ShiftF10)},
    {"Ctrl-F5", Named(KeyName::F5, Ctrl), Ext(0x62)},
    {"Alt-F10", Named(KeyName::F10, Alt), Ext(scan::AltF10)},
    {"F11", Named(KeyName::F11), Ext(0x85)},
    {"F12", Named(KeyName::F12), Ext(0x86)},
    {"Shift-F12", Named(KeyName::F12, Shift), Ext(0x88)},
    {"Ctrl-F11", Named(KeyName::F11, Ctrl), Ext(0x89)},
    {"Alt-F12", Named(KeyName::F12, Alt), Ext(0x8C)},
    // Which modifier wins: Alt over Ctrl over Shift.
    {"Ctrl-Alt-F1", Named(KeyName::F1, Ctrl | Alt), Ext(scan::AltF1)},
    {"Ctrl-Shift-F1", Named(KeyName::F1, Ctrl | Shift), Ext(scan::CtrlF1)},
    {"Alt-Shift-F3", Named(KeyName::F3, Alt | Shift), Ext(0x6A)},
    {"Ctrl-Alt-Shift-Left", Named(KeyName::Left, Ctrl | Alt | Shift), Ext(0x9B)},
    {"Ctrl-Shift-Tab", Named(KeyName::Tab, Ctrl | Shift), Ext(0x94)},
    {"Ctrl-Alt-x", Char('x', Ctrl | Alt), Ext(scan::AltLetter('x'))},
    {"Ctrl-Shift-a", Char('A', Ctrl | Shift), Ch(1)},
    // Character keys: the character, with Shift its shifted one.
    {"a", Char('a'), Ch('a')},
    {"A", Char('A'), Ch('A')},
    {"Shift-a", Char('a', Shift), Ch('A')},
    {"Shift-1", Char('1', Shift), Ch('!')},
    {"Shift-! (already shifted)", Char('!', Shift), Ch('!')},
    {"Shift-space", Char(' ', Shift), Ch(' ')},
    {"~", Char('~'), Ch('~')},
    // Ctrl with a character key: letters 1..26 whatever their case, and the
    // few punctuation keys that have a code.
    {"Ctrl-a", Char('a', Ctrl), Ch(1)},
    {"Ctrl-Z", Char('Z', Ctrl), Ch(26)},
    {"Ctrl-[", Char('[', Ctrl), Ch(27)},
    {"Ctrl-{", Char('{', Ctrl), Ch(27)},
    {"Ctrl-\\", Char('\\', Ctrl), Ch(28)},
    {"Ctrl-]", Char(']', Ctrl), Ch(29)},
    {"Ctrl-6", Char('6', Ctrl), Ch(30)},
    {"Ctrl-^", Char('^', Ctrl), Ch(30)},
    {"Ctrl--", Char('-', Ctrl), Ch(31)},
    {"Ctrl-_", Char('_', Ctrl), Ch(31)},
    {"Ctrl-2", Char('2', Ctrl), Ext(0x03)},
    {"Ctrl-@", Char('@', Ctrl), Ext(0x03)},
    {"Ctrl-space", Char(' ', Ctrl), Ext(0x03)},
    {"Ctrl-1", Char('1', Ctrl), NoKey},
    {"Ctrl-;", Char(';', Ctrl), NoKey},
    // Alt with a character key: the scan code of its key position.
    {"Alt-x", Char('x', Alt), Ext(scan::AltLetter('x'))},
    {"Alt-X", Char('X', Alt), Ext(scan::AltLetter('x'))},
    {"Alt-1", Char('1', Alt), Ext(0x78)},
    {"Alt-0", Char('0', Alt), Ext(0x81)},
    {"Alt-minus", Char('-', Alt), Ext(scan::AltMinus)},
    {"Alt-_", Char('_', Alt), Ext(scan::AltMinus)},
    {"Alt-=", Char('=', Alt), Ext(scan::AltEquals)},
    {"Alt-+", Char('+', Alt), Ext(scan::AltEquals)},
    {"Alt-[", Char('[', Alt), Ext(0x1A)},
    {"Alt-]", Char(']', Alt), Ext(scan::AltRightBracket)},
    {"Alt-;", Char(';', Alt), Ext(0x27)},
    {"Alt-'", Char('\'', Alt), Ext(0x28)},
    {"Alt-`", Char('`', Alt), Ext(0x29)},
    {"Alt-\\", Char('\\', Alt), Ext(0x2B)},
    {"Alt-,", Char(',', Alt), Ext(0x33)},
    {"Alt-/", Char('/', Alt), Ext(0x35)},
    {"Alt-space", Char(' ', Alt), NoKey},
    // Characters beyond ASCII: their code page 437 code, and only unmodified.
    {"e acute", Char(U'é'), Ch(0x82)},
    {"full block", Char(U'█'), Ch(0xDB)},
    {"heart", Char(U'♥'), Ch(3)},
    {"Shift-e acute", Char(U'é', Shift), Ch(0x82)},
    {"Alt-e acute", Char(U'é', Alt), NoKey},
    {"Ctrl-e acute", Char(U'é', Ctrl), NoKey},
    {"euro, not in the code page", Char(U'€'), NoKey},
    {"inverse bullet, whose code is Backspace", Char(U'◘'), NoKey},
    {"circle, whose code is Tab", Char(U'○'), NoKey},
    {"musical note, whose code is Enter", Char(U'♪'), NoKey},
    {"left arrow, whose code is Esc", Char(U'←'), NoKey},
    // Control characters are named keys; a code point for one is no key.
    {"code point 27", Char(0x1B), NoKey},
    {"code point 0", Char(0), NoKey},
    {"code point 127", Char(0x7F), NoKey},
    {"C1 code point", Char(0x9B), NoKey},
    {"beyond Unicode", Char(0x110000), NoKey},
};

TEST(KeyboardTest, KeyPressesGiveTheBiosCodesOfThePcKeyboard) {
  for (const Case& c : Cases) {
    Key k = BiosKeyFor(c.press);
    EXPECT_TRUE(k.ch == c.expected.ch && k.scan == c.expected.scan)
        << c.what << ": got ch " << int(k.ch) << " scan " << int(k.scan) << ", expected ch " << int(c.expected.ch)
        << " scan " << int(c.expected.scan);
  }
}

TEST(KeyboardTest, FunctionKeysAreNumberedOneToTwelve) {
  EXPECT_EQ(FunctionKey(1), KeyName::F1);
  EXPECT_EQ(FunctionKey(12), KeyName::F12);
  EXPECT_EQ(FunctionKey(0), KeyName::None);
  EXPECT_EQ(FunctionKey(13), KeyName::None);
  // Every function key with every modifier gives an extended key of its own.
  std::vector<int> seen;
  for (int n = 1; n <= 12; ++n)
    for (uint8_t mods : {uint8_t{0}, Shift, Ctrl, Alt}) {
      Key k = BiosKeyFor(Named(FunctionKey(n), mods));
      ASSERT_EQ(k.ch, 0) << "F" << n;
      ASSERT_NE(k.scan, 0) << "F" << n;
      seen.push_back(k.scan);
    }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "two function keys share a code";
}

}  // namespace
}  // namespace tintbox
