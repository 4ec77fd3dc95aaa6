// SPDX-License-Identifier: GPL-2.0-or-later
// Mouse reports, as each terminal sends them, to the events the program acts
// on; and whatever bytes arrive, no report is ever typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Mouse.h"
#include "terminal/KeyDecoder.h"

namespace tintbox {
namespace {

// What came out of the decoder, written so that a failure reads plainly.
std::string Describe(const std::vector<Key>& keys) {
  static const char* const names[] = {"press", "drag", "release", "wheel up", "wheel down", "wheel left", "wheel right"};
  std::string out;
  for (Key key : keys) {
    if (!out.empty()) out += ", ";
    if (!IsMouseKey(key)) {
      out += key.ch ? "typed " + std::to_string(key.ch) : "key " + std::to_string(key.scan);
      continue;
    }
    MouseEvent e = MouseEventOf(key);
    out += names[static_cast<int>(e.action)];
    if (!IsWheel(e.action)) out += " " + std::to_string(e.column) + "," + std::to_string(e.row);
  }
  return out;
}

std::vector<Key> Decode(const std::string& bytes, bool oneByOne) {
  KeyDecoder decoder("xterm", true);
  if (oneByOne) {
    for (char b : bytes) decoder.Feed(&b, 1);
  } else {
    decoder.Feed(bytes.data(), bytes.size());
  }
  decoder.Flush();
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return keys;
}

// The first form: CSI M and three bytes, each a number plus 32.
std::string X10(int code, int column, int row) {
  return std::string("\x1b[M") + static_cast<char>(code + 32) + static_cast<char>(column + 32) +
         static_cast<char>(row + 32);
}

struct Case {
  const char* what;
  std::string bytes;
  const char* expected;
};

TEST(MouseReportsTest, EveryTerminalsReportsGiveTheirEvents) {
  const std::vector<Case> cases = {
      // SGR (mode 1006): xterm, VTE, kitty, foot, alacritty, wezterm, iTerm2, and tmux passing them on.
      {"xterm: left press", "\x1b[<0;10;5M", "press 10,5"},
      {"xterm: left release", "\x1b[<0;10;5m", "release 10,5"},
      {"xterm: drag with the left button", "\x1b[<32;11;5M", "drag 11,5"},
      {"xterm: wheel up", "\x1b[<64;10;5M", "wheel up"},
      {"xterm: wheel down", "\x1b[<65;10;5M", "wheel down"},
      {"xterm: Shift turns the wheel sideways", "\x1b[<68;10;5M\x1b[<69;10;5M", "wheel left, wheel right"},
      {"kitty, foot: the wheel tilted", "\x1b[<66;1;1M\x1b[<67;1;1M", "wheel left, wheel right"},
      {"VTE: Ctrl and Alt with a press", "\x1b[<16;3;4M\x1b[<8;3;4M\x1b[<24;3;4M", "press 3,4, press 3,4, press 3,4"},
      {"tmux: a click on the status line", "\x1b[<0;1;25M\x1b[<0;1;25m", "press 1,25, release 1,25"},
      {"the screen's far corner", "\x1b[<0;80;25M", "press 80,25"},
      {"a terminal wider than the screen", "\x1b[<0;81;5M\x1b[<0;200;30m", "press 0,0, release 0,0"},
      {"a drag past the screen keeps to its edge", "\x1b[<32;300;40M\x1b[<32;0;0M", "drag 80,25, drag 1,1"},
      {"the middle and right buttons, and their drags", "\x1b[<1;5;5M\x1b[<2;5;5M\x1b[<34;6;5M\x1b[<2;6;5m", ""},
      {"a move with no button held (mode 1003)", "\x1b[<35;10;5M", ""},
      {"the extra buttons", "\x1b[<128;10;5M\x1b[<129;10;5m", ""},
      // urxvt (mode 1015): the code plus 32, the cell as a number; a release names no button.
      {"urxvt: left press", "\x1b[32;10;5M", "press 10,5"},
      {"urxvt: release", "\x1b[35;10;5M", "release 10,5"},
      {"urxvt: drag", "\x1b[64;12;6M", "drag 12,6"},
      {"urxvt: wheel", "\x1b[96;1;1M\x1b[97;1;1M", "wheel up, wheel down"},
      {"urxvt: a cell past 223", "\x1b[32;300;5M", "press 0,0"},
      // The first form (mode 1000 alone): old xterm, the Linux console under gpm, screen.
      {"first form: press and release", X10(0, 10, 5) + X10(3, 10, 5), "press 10,5, release 10,5"},
      {"first form: drag", X10(32, 11, 5), "drag 11,5"},
      {"first form: wheel", X10(64, 1, 1) + X10(65, 1, 1), "wheel up, wheel down"},
      {"first form: the last cell it can name", X10(0, 223, 5), "press 0,0"},
      {"first form: bytes past 223 are numbers, not UTF-8", std::string("\x1b[M \xc3\xa9"), "press 0,0"},
      {"first form: a cell of 0 (past 223, as xterm sends it)", std::string("\x1b[M \0%", 6), "press 0,0"},
      {"first form: an Esc as a byte", std::string("\x1b[M \x1b%") + "a", "press 0,0, typed 97"},
  };
  for (const Case& c : cases) {
    for (bool oneByOne : {false, true}) {
      EXPECT_EQ(Describe(Decode(c.bytes, oneByOne)), c.expected) << c.what << (oneByOne ? ", byte by byte" : "");
    }
  }
}

TEST(MouseReportsTest, NoReportIsEverTyped) {
  const std::vector<Case> cases = {
      // Cut short, with the wait running out.
      {"SGR with two numbers", "\x1b[<0;10M", ""},
      {"SGR with four numbers", "\x1b[<0;10;5;1M", ""},
      {"SGR with no numbers", "\x1b[<M", ""},
      {"SGR cut off at the end", "\x1b[<0;10;", ""},
      {"SGR cut off by a key", "\x1b[<0;10\x1b[A", "key 72"},
      {"the first form cut off", "\x1b[M #", ""},
      // Sizes no terminal sends.
      {"a number too long", "\x1b[<0;99999999999;5M", ""},
      {"a code past 255", "\x1b[<4096;10;5M", ""},
      {"a report longer than any", "\x1b[<" + std::string(200, '1') + ";1;1M" + "x", "typed 120"},
      {"sub-fields", "\x1b[<0:1;10;5M", "press 10,5"},
      // Inside a paste: the text is pasted, the report neither acts nor is typed.
      {"SGR inside a paste", "\x1b[200~a\x1b[<0;10;5Mb\x1b[201~", "typed 97, typed 98"},
      {"the first form inside a paste", "\x1b[200~a" + X10(0, 10, 5) + "b\x1b[201~", "typed 97, typed 98"},
      {"urxvt inside a paste", "\x1b[200~a\x1b[32;10;5Mb\x1b[201~", "typed 97, typed 98"},
      {"a drag burst inside a paste", "\x1b[200~\x1b[<32;1;1M\x1b[<32;2;1M\x1b[<32;3;1M\x1b[201~", ""},
      {"a report cut short when the paste times out", "\x1b[200~a\x1b[<0;1", "typed 97"},
  };
  for (const Case& c : cases) {
    for (bool oneByOne : {false, true}) {
      std::vector<Key> keys = Decode(c.bytes, oneByOne);
      // Pasted keys carry their flags; only what they type is compared here.
      EXPECT_EQ(Describe(keys), c.expected) << c.what << (oneByOne ? ", byte by byte" : "");
    }
  }
}

TEST(MouseReportsTest, AReportSplitAcrossReadsWaitsForItsEnd) {
  KeyDecoder decoder("xterm", true);
  const std::string report = "\x1b[<32;40;12M";
  for (size_t cut = 1; cut < report.size(); ++cut) {
    decoder.Feed(report.data(), cut);
    EXPECT_FALSE(decoder.HasKey()) << "cut after " << cut;
    EXPECT_TRUE(decoder.Waiting());
    decoder.Feed(report.data() + cut, report.size() - cut);
    ASSERT_TRUE(decoder.HasKey());
    EXPECT_EQ(Describe({decoder.PopKey()}), "drag 40,12") << "cut after " << cut;
    EXPECT_FALSE(decoder.HasKey());
  }
}

TEST(MouseReportsTest, MouseKeysCarryEveryCellAndNeverACharacter) {
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      for (MouseAction action : {MouseAction::Press, MouseAction::Drag, MouseAction::Release}) {
        Key key = MouseKey({action, static_cast<uint8_t>(column), static_cast<uint8_t>(row)});
        ASSERT_EQ(key.ch, 0);
        ASSERT_EQ(key.flags & (KeyPasted | KeyPasteStart), 0);
        MouseEvent back = MouseEventOf(key);
        ASSERT_EQ(back.action, action);
        ASSERT_EQ(back.column, column);
        ASSERT_EQ(back.row, row);
      }
    }
  }
  for (MouseAction wheel : {MouseAction::WheelUp, MouseAction::WheelDown, MouseAction::WheelLeft, MouseAction::WheelRight})
    EXPECT_EQ(MouseEventOf(MouseKey({wheel})).action, wheel);
}

}  // namespace
}  // namespace tintbox
