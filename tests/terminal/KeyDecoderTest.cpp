// SPDX-License-Identifier: GPL-2.0-or-later
// Terminal byte sequences, as each terminal documents them, to BIOS keys.
#include "terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/KeyCodes.h"
#include "console/Mouse.h"
#include "terminal/TerminalReplies.h"

namespace tintbox {

inline bool operator==(Key a, Key b) { return a.ch == b.ch && a.scan == b.scan; }
inline std::ostream& operator<<(std::ostream& os, Key k) {
  return os << (k.ch ? "ch " + std::to_string(k.ch) : "ext " + std::to_string(k.scan));
}

namespace {

constexpr Key Ch(uint8_t c) { return Key{c, 0}; }
constexpr Key Ext(uint8_t s) { return Key{0, s}; }
Key AltKey(char letter) { return Ext(scan::AltLetter(letter)); }


int LiveModifiers = 0;
int ReadLiveModifiers() { return LiveModifiers; }

struct Case {
  const char* terminal;  // which terminal sends it, and in which mode
  const char* term;      // its TERM, for terminfo
  std::string bytes;
  Key expected;
  int liveModifiers = -1;  // the Linux console's modifier state, -1: not a Linux console
};

std::vector<Key> Decode(const Case& c) {
  KeyDecoder decoder(c.term, true);
  if (c.liveModifiers >= 0) {
    LiveModifiers = c.liveModifiers;
    decoder.liveModifiers = ReadLiveModifiers;
  }
  decoder.Feed(c.bytes.data(), c.bytes.size());
  decoder.Flush();  // the Esc wait has run out
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return keys;
}

const std::vector<Case> Cases = {
    // xterm, with its Alt-sends-Escape modes on (the device asks for them).
    {"xterm", "xterm", "a", Ch('a')},
    {"xterm", "xterm", "\xc3\xa9", Ch(0x82)},                 // é typed in UTF-8
    {"xterm", "xterm", "\xe2\x96\x88", Ch(0xDB)},             // █
    {"xterm", "xterm", "\x03", Ch(3)},                        // Ctrl-C is a character
    {"xterm", "xterm", "\x1a", Ch(26)},                       // so is Ctrl-Z
    {"xterm", "xterm", "\x1c", Ch(28)},                       // and Ctrl-backslash
    {"xterm", "xterm", "\x7f", Ch(8)},                        // Backspace
    {"xterm", "xterm", "\x08", Ch(8)},                        // Backspace sending BS
    {"xterm", "xterm", "\t", Ch(9)},
    {"xterm", "xterm", "\r", Ch(13)},
    {"xterm", "xterm", "\x1b", Ch(27)},                       // Esc, after the wait
    {"xterm", "xterm", "\x1b[A", Ext(scan::Up)},
    {"xterm", "xterm", "\x1bOB", Ext(scan::Down)},            // application cursor keys
    {"xterm", "xterm", "\x1b[D", Ext(scan::Left)},
    {"xterm", "xterm", "\x1b[C", Ext(scan::Right)},
    {"xterm", "xterm", "\x1b[H", Ext(scan::Home)},
    {"xterm", "xterm", "\x1bOF", Ext(scan::End)},
    {"xterm", "xterm", "\x1b[5~", Ext(scan::PgUp)},
    {"xterm", "xterm", "\x1b[6~", Ext(scan::PgDn)},
    {"xterm", "xterm", "\x1b[2~", Ext(scan::Ins)},
    {"xterm", "xterm", "\x1b[3~", Ext(scan::Del)},
    {"xterm", "xterm", "\x1b[Z", Ext(scan::ShiftTab)},
    {"xterm", "xterm", "\x1bOP", Ext(scan::F1)},
    {"xterm", "xterm", "\x1bOS", Ext(0x3E)},                  // F4
    {"xterm", "xterm", "\x1b[15~", Ext(0x3F)},                // F5
    {"xterm", "xterm", "\x1b[21~", Ext(scan::F10)},
    {"xterm", "xterm", "\x1b[1;2P", Ext(scan::ShiftF1)},      // not F13
    {"xterm", "xterm", "\x1b[1;5P", Ext(scan::CtrlF1)},       // not F25
    {"xterm", "xterm", "\x1b[15;5~", Ext(0x62)},              // Ctrl-F5
    {"xterm", "xterm", "\x1b[21;5~", Ext(scan::CtrlF10)},
    {"xterm", "xterm", "\x1b[1;3P", Ext(scan::AltF1)},
    {"xterm", "xterm", "\x1b[21;3~", Ext(scan::AltF10)},      // not F58
    {"xterm", "xterm", "\x1b[1;5D", Ext(scan::CtrlLeft)},
    {"xterm", "xterm", "\x1b[1;5C", Ext(scan::CtrlRight)},
    {"xterm", "xterm", "\x1b[5;5~", Ext(scan::CtrlPgUp)},
    {"xterm", "xterm", "\x1b[6;5~", Ext(scan::CtrlPgDn)},
    {"xterm", "xterm", "\x1b[1;5H", Ext(scan::CtrlHome)},
    {"xterm", "xterm", "\x1b[1;2A", Ext(scan::Up)},          // Shift-Up: the PC has no code of its own
    {"xterm", "xterm", "\x1b[1;3A", Ext(0x98)},              // Alt-Up
    {"xterm", "xterm", "\x1b[1;7P", Ext(scan::AltF1)},       // Ctrl-Alt-F1: Alt wins
    {"xterm", "xterm", "\x1b[1;6P", Ext(scan::CtrlF1)},      // Ctrl-Shift-F1: Ctrl wins
    {"xterm", "xterm", "\x1b[3;5~", Ext(0x93)},              // Ctrl-Del
    {"xterm", "xterm", "\x1b[2;3~", Ext(0xA2)},              // Alt-Ins
    {"xterm", "xterm", "\x1b[23~", Ext(0x85)},               // F11
    {"xterm", "xterm", "\x1b[24;5~", Ext(0x8A)},             // Ctrl-F12
    {"xterm", "xterm", "\x1bOu", Ext(0x4C)},                 // keypad 5, from terminfo
    {"xterm", "xterm", "\x1bx", AltKey('X')},
    {"xterm", "xterm", "\x1bX", AltKey('X')},                 // Alt-Shift-X: the same key
    {"xterm", "xterm", "\x1b-", Ext(scan::AltMinus)},
    {"xterm", "xterm", "\x1b=", Ext(scan::AltEquals)},
    {"xterm", "xterm", "\x1b]", Ext(scan::AltRightBracket)},  // looks like an OSC until the wait
    {"xterm", "xterm", "\x1b\x7f", Ext(0x0E)},                // Alt-Backspace
    // xterm without Alt-sends-Escape puts Alt in the eighth bit: Alt-i arrives
    // as é and is typed as é; nothing tells it from the letter.
    {"xterm, 8-bit Alt", "xterm", "\xc3\xa9", Ch(0x82)},
    // xterm with modifyOtherKeys 2 (and formatOtherKeys 1, CSI u).
    {"xterm modifyOtherKeys", "xterm", "\x1b[27;5;97~", Ch(1)},
    {"xterm modifyOtherKeys", "xterm", "\x1b[27;3;120~", AltKey('X')},
    {"xterm modifyOtherKeys", "xterm", "\x1b[27;3;45~", Ext(scan::AltMinus)},
    {"xterm modifyOtherKeys", "xterm", "\x1b[27;3;61~", Ext(scan::AltEquals)},
    {"xterm modifyOtherKeys", "xterm", "\x1b[27;3;93~", Ext(scan::AltRightBracket)},
    {"xterm modifyOtherKeys", "xterm", "\x1b[27;2;9~", Ext(scan::ShiftTab)},
    {"xterm modifyOtherKeys", "xterm", "\x1b[27;5;9~", Ext(0x94)},  // Ctrl-Tab
    {"xterm modifyOtherKeys", "xterm", "\x1b[27;5;13~", Ch(10)},    // Ctrl-Enter
    {"xterm formatOtherKeys", "xterm", "\x1b[120;3u", AltKey('X')},
    // VTE (gnome-terminal and friends).
    {"VTE", "xterm-256color", "\x1bOH", Ext(scan::Home)},
    {"VTE", "xterm-256color", "\x1bOF", Ext(scan::End)},
    {"VTE", "xterm-256color", "\x1bOP", Ext(scan::F1)},
    {"VTE", "xterm-256color", "\x1b[1;5P", Ext(scan::CtrlF1)},
    {"VTE", "xterm-256color", "\x1b[20;3~", Ext(0x70)},  // Alt-F9
    {"VTE", "xterm-256color", "\x1b[1;5D", Ext(scan::CtrlLeft)},
    {"VTE", "xterm-256color", "\x1b[6;5~", Ext(scan::CtrlPgDn)},
    {"VTE", "xterm-256color", "\x1b[1;5H", Ext(scan::CtrlHome)},
    {"VTE", "xterm-256color", "\x1b[Z", Ext(scan::ShiftTab)},
    {"VTE", "xterm-256color", "\x1b" "a", AltKey('A')},
    {"VTE", "xterm-256color", "\x7f", Ch(8)},
    // kitty, legacy encoding.
    {"kitty", "xterm-kitty", "\x1bOR", Ext(0x3D)},  // F3
    {"kitty", "xterm-kitty", "\x1b[1;5R", Ext(0x60)},  // Ctrl-F3
    {"kitty", "xterm-kitty", "\x1b" "c", AltKey('C')},
    // kitty's keyboard protocol (CSI >1u: disambiguate).
    {"kitty CSI u", "xterm-kitty", "\x1b[27u", Ch(27)},
    {"kitty CSI u", "xterm-kitty", "\x1b[120;3u", AltKey('X')},
    {"kitty CSI u", "xterm-kitty", "\x1b[120;4u", AltKey('X')},     // Alt-Shift-x
    {"kitty CSI u", "xterm-kitty", "\x1b[99;5u", Ch(3)},            // Ctrl-C
    {"kitty CSI u", "xterm-kitty", "\x1b[122;5u", Ch(26)},          // Ctrl-Z
    {"kitty CSI u", "xterm-kitty", "\x1b[97;69u", Ch(1)},           // Ctrl-a with Caps Lock on
    {"kitty CSI u", "xterm-kitty", "\x1b[45;3u", Ext(scan::AltMinus)},
    {"kitty CSI u", "xterm-kitty", "\x1b[61;3u", Ext(scan::AltEquals)},
    {"kitty CSI u", "xterm-kitty", "\x1b[93;3u", Ext(scan::AltRightBracket)},
    {"kitty CSI u", "xterm-kitty", "\x1b[13~", Ext(0x3D)},          // F3
    {"kitty CSI u", "xterm-kitty", "\x1b[13;3~", Ext(0x6A)},        // Alt-F3
    {"kitty CSI u", "xterm-kitty", "\x1b[13;5u", Ch(10)},           // Ctrl-Enter
    {"kitty CSI u", "xterm-kitty", "\x1b[127;3u", Ext(0x0E)},       // Alt-Backspace
    {"kitty CSI u", "xterm-kitty", "\x1b[57400u", Ch('1')},         // keypad 1
    {"kitty CSI u", "xterm-kitty", "\x1b[57414u", Ch(13)},          // keypad Enter
    {"kitty CSI u", "xterm-kitty", "\x1b[57419u", Ext(scan::Up)},   // keypad Up
    {"kitty CSI u", "xterm-kitty", "\x1b[57421;5u", Ext(scan::CtrlPgUp)},
    {"kitty CSI u", "xterm-kitty", "\x1b[57426u", Ext(scan::Del)},
    {"kitty CSI u", "xterm-kitty", "\x1b[57441u", Key{}},           // left Shift alone: nothing
    {"kitty CSI u", "xterm-kitty", "\x1b[97;6u", Ch(1)},            // Ctrl-Shift-a: Ctrl wins
    {"kitty CSI u", "xterm-kitty", "\x1b[97;7u", AltKey('A')},      // Ctrl-Alt-a: Alt wins
    {"kitty CSI u", "xterm-kitty", "\x1b[91;5u", Ch(27)},           // Ctrl-[
    {"kitty CSI u", "xterm-kitty", "\x1b[57399;3u", Ext(0x81)},     // Alt with keypad 0, as Alt-0
    // tmux, extended-keys off: screen-style Home and End (Find, Select).
    {"tmux", "tmux-256color", "\x1b[1~", Ext(scan::Home)},
    {"tmux", "tmux-256color", "\x1b[4~", Ext(scan::End)},
    {"tmux", "tmux-256color", "\x1bOP", Ext(scan::F1)},
    {"tmux", "tmux-256color", "\x1b[1;5P", Ext(scan::CtrlF1)},
    {"tmux", "tmux-256color", "\x1b[21;3~", Ext(scan::AltF10)},
    {"tmux", "tmux-256color", "\x1b[1;5D", Ext(scan::CtrlLeft)},
    {"tmux", "tmux-256color", "\x1b[5;5~", Ext(scan::CtrlPgUp)},
    {"tmux", "tmux-256color", "\x1b[1;5H", Ext(scan::CtrlHome)},
    {"tmux", "tmux-256color", "\x1b[Z", Ext(scan::ShiftTab)},
    {"tmux", "tmux-256color", "\x1bx", AltKey('X')},
    // tmux with extended-keys on, once the program asked for modifyOtherKeys.
    {"tmux extended-keys", "tmux-256color", "\x1b[27;5;9~", Ext(0x94)},
    {"tmux extended-keys", "tmux-256color", "\x1b[27;3;120~", AltKey('X')},
    {"tmux extended-keys", "tmux-256color", "\x1b[27;5;105~", Ch(9)},  // Ctrl-i: Tab on the PC too
    {"tmux extended-keys", "tmux-256color", "\x1b[27;3;45~", Ext(scan::AltMinus)},
    // tmux 3.3 sends the keys that have no legacy form as CSI u, whichever
    // extended-keys says.
    {"tmux CSI u", "tmux-256color", "\x1b[9;5u", Ext(0x94)},          // Ctrl-Tab
    {"tmux CSI u", "tmux-256color", "\x1b[9;2u", Ext(scan::ShiftTab)},
    {"tmux CSI u", "tmux-256color", "\x1b[13;5u", Ch(10)},            // Ctrl-Enter
    {"tmux CSI u", "tmux-256color", "\x1b[127;5u", Ch(127)},          // Ctrl-Backspace
    {"tmux", "tmux-256color", "\x1b\r", Ext(0x1C)},                  // Alt-Enter
    {"tmux", "tmux-256color", "\x1b\t", Ext(0xA5)},                  // Alt-Tab
    {"tmux", "tmux-256color", "\x1b]", Ext(scan::AltRightBracket)},
    // screen: its own Home and End; modified keys pass through from outside.
    {"screen", "screen", "\x1b[1~", Ext(scan::Home)},
    {"screen", "screen", "\x1b[4~", Ext(scan::End)},
    {"screen", "screen", "\x1bOP", Ext(scan::F1)},
    {"screen", "screen", "\x1b[1;5D", Ext(scan::CtrlLeft)},
    {"screen", "screen", "\x1b[27;3;120~", AltKey('X')},
    // The Linux console: its own F1-F5, and modifiers read from the console.
    {"Linux console", "linux", "\x1b[[A", Ext(scan::F1), 0},
    {"Linux console", "linux", "\x1b[[E", Ext(0x3F), 0},  // F5
    {"Linux console", "linux", "\x1b[17~", Ext(0x40), 0},  // F6
    {"Linux console", "linux", "\x1b[1~", Ext(scan::Home), 0},
    {"Linux console", "linux", "\x1b[4~", Ext(scan::End), 0},
    {"Linux console", "linux", "\x1b[D", Ext(scan::CtrlLeft), ModCtrl},
    {"Linux console", "linux", "\x1b[C", Ext(scan::CtrlRight), ModCtrl},
    {"Linux console", "linux", "\x1b[5~", Ext(scan::CtrlPgUp), ModCtrl},
    {"Linux console", "linux", "\x1b[6~", Ext(scan::CtrlPgDn), ModCtrl},
    {"Linux console", "linux", "\x1b[1~", Ext(scan::CtrlHome), ModCtrl},
    {"Linux console", "linux", "\x1b[[A", Ext(scan::CtrlF1), ModCtrl},
    {"Linux console", "linux", "\x1b[21~", Ext(scan::CtrlF10), ModCtrl},
    {"Linux console", "linux", "\x1b[[B", Ext(0x69), ModAlt},  // Alt-F2 when not taken for a console switch
    {"Linux console", "linux", "\x1b[23~", Ext(scan::ShiftF1), ModShift},  // Shift-F1 arrives as F11
    {"Linux console", "linux", "\x1b[A", Ext(scan::Up), ModShift},
    {"Linux console", "linux", "\x1bx", AltKey('X'), 0},
    {"Linux console", "linux", "x", Ch('x'), ModCtrl},  // a character carries its own modifiers
    {"Linux console", "linux", "\x1b\t", Ext(scan::ShiftTab), 0},  // its Shift-Tab, from terminfo
    {"Linux console", "linux", "\x1b[G", Ext(0x4C), 0},            // keypad 5
    {"Linux console", "linux", "\x1b[25~", Ext(0x56), 0},          // Shift-F3 sent as F13
    {"Linux console", "linux", "\x1b[24~", Ext(0x55), ModShift},   // Shift-F2 sent as F12
    {"Linux console", "linux", "\x1b[[A", Ext(scan::AltF1), ModCtrl | ModAlt},
    // rxvt: its own Home and End, and Shift-F3.. as F13...
    {"rxvt", "rxvt-unicode", "\x1b[7~", Ext(scan::Home)},
    {"rxvt", "rxvt-unicode", "\x1b[8~", Ext(scan::End)},
    {"rxvt", "rxvt-unicode", "\x1b[11~", Ext(scan::F1)},
    {"rxvt", "rxvt-unicode", "\x1b[34~", Ext(scan::ShiftF10)},
};

TEST(KeyDecoderTest, TerminalSequencesGiveBiosKeys) {
  for (const Case& c : Cases) {
    std::vector<Key> keys = Decode(c);
    std::vector<Key> expected;
    if (c.expected.ch != 0 || c.expected.scan != 0) expected.push_back(c.expected);
    std::string shown;
    for (char b : c.bytes) shown += (b == 0x1b) ? std::string("ESC") : std::string(1, b);
    EXPECT_EQ(keys, expected) << c.terminal << ": " << shown;
  }
}

std::vector<Key> FeedAll(KeyDecoder& decoder, const std::string& bytes, bool oneByOne) {
  if (oneByOne) {
    for (char b : bytes) decoder.Feed(&b, 1);
  } else {
    decoder.Feed(bytes.data(), bytes.size());
  }
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return keys;
}

// The keys that move the view over a tall page, in each terminal the README
// names: xterm's modifier forms (VTE, tmux and screen pass them on), and the
// Linux console's plain keys with the modifiers it reports.
TEST(KeyDecoderTest, ViewKeysDecodeInEveryTerminal) {
  const Case cases[] = {
      {"xterm", "xterm", "\x1b[1;5A", Ext(scan::CtrlUp)},
      {"xterm", "xterm", "\x1b[1;5B", Ext(scan::CtrlDown)},
      {"xterm", "xterm", "\x1b[5;3~", Ext(scan::AltPgUp)},
      {"xterm", "xterm", "\x1b[6;3~", Ext(scan::AltPgDn)},
      {"xterm", "xterm", "\x1b[1;5F", Ext(scan::CtrlEnd)},
      {"xterm", "xterm", "\x1b[1;3A", Ext(scan::AltUp)},
      {"xterm", "xterm", "\x1b[1;3B", Ext(scan::AltDown)},
      {"xterm", "xterm", "\x1b[1;3F", Ext(scan::AltEnd)},
      {"VTE", "xterm-256color", "\x1b[1;5A", Ext(scan::CtrlUp)},
      {"VTE", "xterm-256color", "\x1b[6;3~", Ext(scan::AltPgDn)},
      {"VTE", "xterm-256color", "\x1b[1;5F", Ext(scan::CtrlEnd)},
      {"tmux", "tmux-256color", "\x1b[1;5B", Ext(scan::CtrlDown)},
      {"tmux", "tmux-256color", "\x1b[5;3~", Ext(scan::AltPgUp)},
      {"tmux", "tmux-256color", "\x1b[1;5F", Ext(scan::CtrlEnd)},
      {"tmux", "tmux-256color", "\x1b[1;3A", Ext(scan::AltUp)},
      {"screen", "screen", "\x1b[1;5A", Ext(scan::CtrlUp)},
      {"screen", "screen", "\x1b[6;3~", Ext(scan::AltPgDn)},
      {"screen", "screen", "\x1b[1;5F", Ext(scan::CtrlEnd)},
      {"Linux console", "linux", "\x1b[A", Ext(scan::CtrlUp), ModCtrl},
      {"Linux console", "linux", "\x1b[B", Ext(scan::CtrlDown), ModCtrl},
      {"Linux console", "linux", "\x1b[5~", Ext(scan::AltPgUp), ModAlt},
      {"Linux console", "linux", "\x1b[6~", Ext(scan::AltPgDn), ModAlt},
      {"Linux console", "linux", "\x1b[4~", Ext(scan::CtrlEnd), ModCtrl},
      {"Linux console", "linux", "\x1b[A", Ext(scan::AltUp), ModAlt},
  };
  for (const Case& c : cases) {
    std::vector<Key> keys = Decode(c);
    ASSERT_EQ(keys.size(), 1u) << c.terminal << " " << c.bytes.substr(1);
    EXPECT_EQ(keys[0], c.expected) << c.terminal << " " << c.bytes.substr(1);
  }
}

TEST(KeyDecoderTest, EscWaitsAndAltDoesNot) {
  KeyDecoder decoder("xterm", true);
  EXPECT_TRUE(FeedAll(decoder, "\x1b", false).empty());
  EXPECT_TRUE(decoder.Waiting());
  decoder.Flush();
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.PopKey(), Ch(27));
  EXPECT_FALSE(decoder.Waiting());

  // Esc and the letter in one read are Alt and the letter, with no wait.
  EXPECT_EQ(FeedAll(decoder, "\x1bx", false), std::vector<Key>{AltKey('X')});
  // Esc and a cursor key in one read are both keys, Esc first.
  EXPECT_EQ(FeedAll(decoder, "\x1b\x1b[B", false), (std::vector<Key>{Ch(27), Ext(scan::Down)}));
  // kitty's Esc is unambiguous: no wait at all.
  EXPECT_EQ(FeedAll(decoder, "\x1b[27u", false), std::vector<Key>{Ch(27)});
  EXPECT_FALSE(decoder.Waiting());
}

TEST(KeyDecoderTest, KeysTypedAheadKeepTheirOrder) {
  for (bool oneByOne : {false, true}) {
    KeyDecoder decoder("xterm", true);
    std::vector<Key> expected = {Ch('a'), Ext(scan::Up), Ch(0x82), AltKey('S'), Ext(scan::CtrlF1), Ch('b')};
    EXPECT_EQ(FeedAll(decoder, "a\x1b[A\xc3\xa9\x1bs\x1b[1;5Pb", oneByOne), expected) << oneByOne;
  }
}

TEST(KeyDecoderTest, PasteTypesCharactersAndRunsNoCommand) {
  const std::string paste = "\x1b[200~\x1b[A\xe2\x96\x91x\r\n\t\x08\x1b\xe2\x97\x98\x1b[201~\x1b[A";
  for (bool oneByOne : {false, true}) {
    KeyDecoder decoder("xterm", true);
    // ESC [ A inside the paste is the text "[A"; CR LF is one pasted line
    // break, not Enter; the Esc, Tab and Backspace inside it (and ◘, whose
    // code is Backspace) are dropped; the Up after the paste is a key again.
    std::vector<Key> expected = {Ch('['), Ch('A'), Ch(0xB0), Ch('x'), Ext(scan::PastedLineBreak), Ext(scan::Up)};
    std::vector<Key> keys = FeedAll(decoder, paste, oneByOne);
    EXPECT_EQ(keys, expected) << oneByOne;
    EXPECT_FALSE(decoder.Waiting());
    ASSERT_EQ(keys.size(), expected.size());
    EXPECT_EQ(keys[0].flags, KeyPasted | KeyPasteStart) << "the first pasted key starts the paste";
    for (size_t i = 1; i + 1 < keys.size(); ++i) EXPECT_EQ(keys[i].flags, KeyPasted) << i;
    EXPECT_EQ(keys.back().flags, 0) << "the key after the paste is typed";
  }
}

TEST(KeyDecoderTest, PastedLineBreaksInEveryForm) {
  // CR, LF and CR LF each end one line, also when CR LF is split between reads.
  for (bool oneByOne : {false, true}) {
    KeyDecoder decoder("xterm", true);
    std::vector<Key> keys = FeedAll(decoder, "\x1b[200~a\r\nb\nc\rd\r\r\ne\x1b[201~", oneByOne);
    const Key LineBreak = Ext(scan::PastedLineBreak);
    EXPECT_EQ(keys, (std::vector<Key>{Ch('a'), LineBreak, Ch('b'), LineBreak, Ch('c'), LineBreak, Ch('d'), LineBreak,
                                      LineBreak, Ch('e')}))
        << oneByOne;
  }
}

TEST(KeyDecoderTest, APasteWhoseEndNeverComesEndsAfterASecond) {
  // A paste start with no end: after a second with no byte the paste is over.
  // What it held back is typed as text; the keys after it act again.
  KeyDecoder decoder("xterm", true);
  std::vector<Key> keys = FeedAll(decoder, "\x1b[200~ab\x1b[20", false);
  EXPECT_EQ(keys, (std::vector<Key>{Ch('a'), Ch('b')}));
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_EQ(decoder.WaitMs(), 1000);
  decoder.Flush();
  keys = FeedAll(decoder, "", false);
  EXPECT_EQ(keys, (std::vector<Key>{Ch('['), Ch('2'), Ch('0')}));
  for (Key k : keys) EXPECT_EQ(k.flags, KeyPasted);
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(decoder.WaitMs(), 30);
  keys = FeedAll(decoder, "\x1bx\x1b[A", false);
  EXPECT_EQ(keys, (std::vector<Key>{AltKey('X'), Ext(scan::Up)}));
  EXPECT_EQ(keys[0].flags, 0);
}

TEST(KeyDecoderTest, UnicodeWithoutCp437CodeIsDropped) {
  KeyDecoder decoder("xterm", true);
  // € and a CJK character have no CP437 code; ♥ is 3; the no-break space is 0xFF.
  EXPECT_EQ(FeedAll(decoder, "\xe2\x82\xac\xe4\xb8\xad\xe2\x99\xa5\xc2\xa0", false),
            (std::vector<Key>{Ch(3), Ch(0xFF)}));
}

TEST(KeyDecoderTest, CursorStyleReplyIsNotAKey) {
  KeyDecoder decoder("xterm", true);
  std::string reply;
  decoder.AwaitReply(
      ReplyKind::Dcs, "1$r", [](std::string_view text, void* to) { *static_cast<std::string*>(to) = text; }, &reply);
  EXPECT_EQ(FeedAll(decoder, "\x1bP1$r2 q\x1b\\a", false), std::vector<Key>{Ch('a')});
  EXPECT_EQ(reply, "1$r2 q");
  EXPECT_EQ(CursorStyleOf(reply), 2);
}

TEST(KeyDecoderTest, AltWithAStringIntroducerKeepsTheKeysAfterIt) {
  // Alt-], Alt-Shift-P, Alt-_, Alt-^ and Alt-Shift-X send the bytes that start
  // a terminal's string reply. Typed ahead, the keys after them arrive in the
  // same read; no reply ends, so they are that Alt key and the keys after it.
  struct StringCase {
    std::string bytes;
    std::vector<Key> expected;
  };
  const std::vector<StringCase> cases = {
      {"\x1b]x", {Ext(scan::AltRightBracket), Ch('x')}},
      {"\x1bPy", {AltKey('P'), Ch('y')}},
      {"\x1b_w", {Ext(scan::AltMinus), Ch('w')}},
      {"\x1b^v", {Ext(0x7D), Ch('v')}},
      {"\x1bXu", {AltKey('X'), Ch('u')}},
      {"\x1b]x\x1bs", {Ext(scan::AltRightBracket), Ch('x'), AltKey('S')}},
      {"\x1b]\x1b[A", {Ext(scan::AltRightBracket), Ext(scan::Up)}},
      // Real replies still give no key.
      {"\x1b]11;rgb:0000/0000/0000\x07" "a", {Ch('a')}},
      {"\x1b]11;rgb:0000/0000/0000\x1b\\b", {Ch('b')}},
  };
  for (const StringCase& c : cases) {
    for (bool oneByOne : {false, true}) {
      KeyDecoder decoder("xterm", true);
      std::vector<Key> keys = FeedAll(decoder, c.bytes, oneByOne);
      decoder.Flush();  // nothing more came
      while (decoder.HasKey()) keys.push_back(decoder.PopKey());
      EXPECT_EQ(keys, c.expected) << oneByOne << " " << c.bytes.substr(1);
      EXPECT_FALSE(decoder.Waiting());
    }
  }
}

TEST(KeyDecoderTest, SequencesWithIntermediatesAreNoKeys) {
  // Replies such as DECRPM, and sequences no key sends, whole or cut short.
  for (bool oneByOne : {false, true}) {
    KeyDecoder decoder("xterm", true);
    EXPECT_EQ(FeedAll(decoder, "\x1b[ A\x1b[?2004;1$y\x1b[1!Ax", oneByOne), std::vector<Key>{Ch('x')});
    EXPECT_TRUE(FeedAll(decoder, "\x1b[$", oneByOne).empty());
    decoder.Flush();
    EXPECT_FALSE(decoder.HasKey());
  }
  KeyDecoder decoder8("xterm", true);
  // C1 controls are no keys either; a box-drawing character holds the byte
  // of the 8-bit CSI, 0x9B, and is typed.
  EXPECT_EQ(FeedAll(decoder8, "\x9b A\xe2\x95\x9b", false), (std::vector<Key>{Ch(' '), Ch('A'), Ch(0xBE)}));
  KeyDecoder raw("xterm", false);
  EXPECT_EQ(FeedAll(raw, "\x9b" "Ay", false), (std::vector<Key>{Ch('A'), Ch('y')}));
}

TEST(KeyDecoderTest, StringsWithOtherThanPlainTextAreDroppedWhole) {
  // An operating-system command holding a C1 byte and NULs, as the fuzzer
  // found it; it once made libtermkey read out of bounds.
  const std::string osc("\x1b]ke\xe1\xe1YY\x9b)'\0Pa\0\0YY\x1f\xd2\x07", 21);
  for (bool oneByOne : {false, true}) {
    KeyDecoder decoder("xterm", true);
    EXPECT_EQ(FeedAll(decoder, osc + "x", oneByOne), std::vector<Key>{Ch('x')});
  }
}

TEST(KeyDecoderTest, ControlSequencesNoKeySendsAreDropped) {
  // Far too many or far too long parameters, as the fuzzer found them; they
  // once made libtermkey overrun its parameter table.
  const std::string many = "\x1b[201\x1b[" + std::string(70, '0') + "\x1b[1;2;3;4;5;6;7;8;9;10;11u";
  for (bool oneByOne : {false, true}) {
    KeyDecoder decoder("xterm", true);
    std::vector<Key> keys = FeedAll(decoder, many + "\x1b[1;5C", oneByOne);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), Ext(scan::CtrlRight)) << "the decoder goes on after them";
  }
}

std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(KeyDecoderTest, MalformedInputGivesNoKeyOrOnlyTheListedKeys) {
  struct MalformedCase {
    const char* what;
    std::string bytes;
    std::vector<Key> expected;
  };
  const std::vector<MalformedCase> cases = {
      // Forms that made libtermkey 0.22 read outside its tables.
      {"private marker =", "\x1b[=Q", {}},
      {"private marker ?", "\x1b[?A", {}},
      {"CSI u with no code", "\x1b[;u", {}},
      {"CSI u with modifiers only", "\x1b[;5u", {}},
      {"modifyOtherKeys with no code", "\x1b[27;5~", {}},
      // Sizes no key has.
      {"10,000 parameters", "\x1b[" + Repeat("1;", 10000) + "u" + "x", {Ch('x')}},
      {"nine fields", "\x1b[1;2;3;4;5;6;7;8;9u", {}},
      {"five sub-fields", "\x1b[97:1:2:3:4u", {}},
      {"a number too long", "\x1b[99999999999u", {}},
      {"an unended OSC of 100 KB", "\x1b]" + std::string(100000, 'a'), {}},
      {"a DCS of 5 KB, then a key", "\x1bP" + std::string(5000, 'q') + "\x1b\\y", {Ch('y')}},
      {"a long OSC broken off by a key", "\x1b]" + std::string(5000, 'a') + "\x1b[A", {Ext(scan::Up)}},
      // Reports and replies nobody asked for.
      {"kitty's flags", "\x1b[?1u", {}},
      {"device attributes", "\x1b[?62;22c", {}},
      {"a mouse report", "\x1b[<0;10;10M", {MouseKey({MouseAction::Press, 10, 10})}},
      {"a mode report", "\x1b[?2004;1$y", {}},
      {"a stray paste end", "\x1b[201~", {}},
      // Codes that are no keys.
      {"code 0", "\x1b[0u", {}},
      {"kitty's left Shift", "\x1b[57441u", {}},
      {"kitty's F13", "\x1b[57376u", {}},
      {"a key let go", "\x1b[97;1:3u", {}},
      {"a key repeated", "\x1b[97;5:2u", {Ch(1)}},
      {"beyond Unicode", "\x1b[1114112u", {}},
      {"a surrogate", "\x1b[55296u", {}},
      {"F13 with Ctrl", "\x1b[25;5~", {}},
      {"an unknown final", "\x1b[5y", {}},
      // 8-bit controls are not sequences.
      {"a lone 0x9B", "\x9b", {}},
      {"0x9B and what would follow an 8-bit CSI", "\x9b" "5~", {Ch('5'), Ch('~')}},
      {"an 8-bit string introducer", "\x9d" "0;x\x9c", {Ch('0'), Ch(';'), Ch('x')}},
      // Every malformed UTF-8 form is dropped, and what follows it read afresh.
      {"overlong slash, two bytes", "\xc0\xaf", {}},
      {"overlong slash, three bytes", "\xe0\x80\xaf", {}},
      {"overlong slash, four bytes", "\xf0\x80\x80\xaf", {}},
      {"overlong A is no A", "\xe0\x81\x81", {}},
      {"overlong NUL", "\xc0\x80", {}},
      {"a surrogate in UTF-8", "\xed\xa0\x80", {}},
      {"past U+10FFFF", "\xf4\x90\x80\x80", {}},
      {"F5 lead byte", "\xf5\x80\x80\x80", {}},
      {"0xFF", "\xff", {}},
      {"a stray continuation byte", "\x80x", {Ch('x')}},
      {"a character cut short by a letter", "\xe2\x96x", {Ch('x')}},
      {"a character cut short by Esc", "\xe2\x1b[A", {Ext(scan::Up)}},
      {"a character cut short at the end", "\xe2\x96", {}},
      {"a lead byte after a whole character", "\xe2\x96\x88\xe2", {Ch(0xDB)}},
      // Sequences cut short by another.
      {"CSI cut by CSI", "\x1b[1;\x1b[B", {Ext(scan::Down)}},
      {"SS3 cut by a control", "\x1bO1\r", {Ch(13)}},
      {"a cut-off sequence at the end", "\x1b[1;5", {}},
      {"a nested paste start is text", "\x1b[200~a\x1b[200~b\x1b[201~",
       {Ch('a'), Ch('['), Ch('2'), Ch('0'), Ch('0'), Ch('~'), Ch('b')}},
      {"NUL is Ctrl-Space", std::string(1, '\0'), {Ext(0x03)}},
  };
  for (const MalformedCase& c : cases) {
    for (bool oneByOne : {false, true}) {
      KeyDecoder decoder("xterm", true);
      std::vector<Key> keys = FeedAll(decoder, c.bytes, oneByOne);
      decoder.Flush();  // nothing more came
      while (decoder.HasKey()) keys.push_back(decoder.PopKey());
      EXPECT_EQ(keys, c.expected) << c.what << (oneByOne ? ", byte by byte" : "");
      EXPECT_FALSE(decoder.Waiting()) << c.what;
      EXPECT_EQ(FeedAll(decoder, "\x1b[1;5D", false), std::vector<Key>{Ext(scan::CtrlLeft)})
          << c.what << ": the decoder reads keys again after it";
    }
  }
}

TEST(KeyDecoderTest, TerminalsOwnSequencesComeFromTerminfo) {
  // Sequences the built-in forms read otherwise: the Linux console's Shift-Tab
  // and Center, xterm's keypad 5. An invented terminal shows the lookup.
  std::vector<KeySequence> own = {
      {"\x1b\t", KeyPress{.name = KeyName::Tab, .modifiers = ModShift}},
      {"\x1b[G", KeyPress{.name = KeyName::Center}},
      {"\x1b[11^", KeyPress{.name = KeyName::F1, .modifiers = ModCtrl}},
      {"\x1b[A", KeyPress{.name = KeyName::Up}},  // read so already
  };
  for (bool oneByOne : {false, true}) {
    KeyDecoder decoder(own, true);
    EXPECT_EQ(FeedAll(decoder, "\x1b\t\x1b[G\x1b[11^\x1b[A\x1b[1", oneByOne),
              (std::vector<Key>{Ext(scan::ShiftTab), Ext(0x4C), Ext(scan::CtrlF1), Ext(scan::Up)}));
    EXPECT_TRUE(decoder.Waiting()) << "the start of one of them waits for the rest";
    EXPECT_EQ(FeedAll(decoder, "1^", oneByOne), std::vector<Key>{Ext(scan::CtrlF1)});
  }
  KeyDecoder console("linux", true);
  EXPECT_EQ(FeedAll(console, "\x1b\t\x1b[G", false), (std::vector<Key>{Ext(scan::ShiftTab), Ext(0x4C)}));
  KeyDecoder xterm("xterm", true);
  EXPECT_EQ(FeedAll(xterm, "\x1bOu\x1b\t", false), (std::vector<Key>{Ext(0x4C), Ext(0xA5)}));
}

TEST(KeyDecoderTest, RepliesGoToTheirWaitersOnly) {
  struct Seen {
    std::vector<std::string> texts;
  } dcs, osc, csi;
  auto record = [](std::string_view text, void* to) { static_cast<Seen*>(to)->texts.emplace_back(text); };
  for (bool oneByOne : {false, true}) {
    dcs.texts.clear();
    osc.texts.clear();
    csi.texts.clear();
    KeyDecoder decoder("xterm", true);
    decoder.AwaitReply(ReplyKind::Dcs, "1+r", record, &dcs);
    decoder.AwaitReply(ReplyKind::Osc, "11;", record, &osc);
    decoder.AwaitReply(ReplyKind::Csi, "?", record, &csi);
    std::vector<Key> keys = FeedAll(decoder,
                                    "a\x1bP1+r524742=31\x1b\\b\x1bP1$r0 q\x1b\\\x1b]11;rgb:0/0/0\x07"
                                    "\x1b]10;rgb:f/f/f\x07\x1b[?1u\x1b[2 qc",
                                    oneByOne);
    EXPECT_EQ(keys, (std::vector<Key>{Ch('a'), Ch('b'), Ch('c')})) << oneByOne;
    EXPECT_EQ(dcs.texts, std::vector<std::string>{"1+r524742=31"});
    EXPECT_EQ(osc.texts, std::vector<std::string>{"11;rgb:0/0/0"});
    EXPECT_EQ(csi.texts, std::vector<std::string>{"?1u"});
  }
}

TEST(KeyDecoderTest, NonUtf8InputIsLatin1) {
  KeyDecoder decoder("xterm", false);
  EXPECT_EQ(FeedAll(decoder, "\xe9" "a", false), (std::vector<Key>{Ch(0x82), Ch('a')}));
}

}  // namespace
}  // namespace tintbox
