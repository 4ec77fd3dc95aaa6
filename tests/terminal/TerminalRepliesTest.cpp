// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's answers to the start-up queries, as the terminals send them.
#include "terminal/TerminalReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/KeyDecoder.h"

namespace tintbox {
namespace {

TEST(TerminalRepliesTest, ADirectColourCountsOnlyWhenItComesBackAsSet) {
  struct Case {
    const char* answer;  // the DECRQSS answer's text, between "ESC P" and ST
    bool direct;
  };
  const Case cases[] = {
      {"1$r0;48:2::1:2:3m", true},    // the colon form with an empty colour space
      {"1$r0;48:2:0:1:2:3m", true},   // with a colour space
      {"1$r0;48;2;1;2;3m", true},     // the semicolon form
      {"1$r48:2:1:2:3m", true},
      {"1$r0;48;5;16m", false},       // the nearest of 256 palette colours
      {"1$r0;40m", false},            // the nearest of 16
      {"1$r0m", false},               // the colour was dropped
      {"0$r", false},                 // the query is not known
      {"1$r0;48;2;1;2;4m", false},
      {"1$r0;38;2;1;2;3m", false},    // a foreground, not the background asked for
      {"1$r2 q", false},              // the cursor-style answer
  };
  for (const Case& c : cases) EXPECT_EQ(AnswersDirectColour(c.answer), c.direct) << c.answer;
}

TEST(TerminalRepliesTest, TheRgbCapabilityCountsOnlyWhenKnown) {
  EXPECT_TRUE(AnswersRgbCapability("1+r524742=382F382F38"));
  EXPECT_TRUE(AnswersRgbCapability("1+r524742"));
  EXPECT_FALSE(AnswersRgbCapability("0+r524742"));
  EXPECT_FALSE(AnswersRgbCapability("1+r52474"));
  EXPECT_FALSE(AnswersRgbCapability("1+r5247425A=31"));
}

TEST(TerminalRepliesTest, DeviceAttributesAnswers) {
  EXPECT_TRUE(IsDeviceAttributesAnswer("?64;1;2;6;9;15;16;17;18;21;22;28c"));
  EXPECT_TRUE(IsDeviceAttributesAnswer("?1;2c"));
  EXPECT_FALSE(IsDeviceAttributesAnswer("?2004h"));
  EXPECT_FALSE(IsDeviceAttributesAnswer(">1;4000;15c"));  // secondary attributes
  EXPECT_FALSE(IsDeviceAttributesAnswer("A"));
}

TEST(TerminalRepliesTest, TheCursorComesBackAsTheUserHadIt) {
  struct Case {
    int answer;
    bool kitty;
    int restored;
  };
  const Case cases[] = {
      {1, true, 0},    // kitty with no shape set: its configured shape
      {5, true, 5},    // kitty with a shape a program set (a beam)
      {1, false, 1},   // xterm with a blinking block set
      {2, false, 2},   // xterm's steady block
      {6, false, 6},   // VTE with a steady bar
      {-1, false, 0},  // no answer: the terminal's default
      {-1, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CursorStyleToRestore(c.answer, c.kitty), c.restored) << c.answer << " kitty " << c.kitty;
}

// The answers arrive with the keys: they are no keys, and keys around them stay.
TEST(TerminalRepliesTest, TheDecoderTakesTheAnswersFromAmongTheKeys) {
  struct Case {
    std::string bytes;
    int directColour;
  };
  const Case cases[] = {
      {"a\x1bP1$r0;48:2::1:2:3m\x1b\\\x1bP0+r524742\x1b\\\x1b[?65;1;2;6;9;15;16;17;18;21;22;28;29cb", 1},
      {"a\x1bP1$r0;48;5;16m\x1b\\\x1bP1+r524742=382F382F38\x1b\\\x1b[?64;1;2cb", 1},
      {"a\x1bP1$r0;48;5;16m\x1b\\\x1bP0+r524742\x1b\\\x1b[?62;22cb", 0},
      {"a\x1b[?1;2cb", -1},  // only the attributes: the other queries are not known
  };
  for (const Case& c : cases) {
    for (bool oneByOne : {false, true}) {
      KeyDecoder decoder("xterm", true);
      StartupAnswers answers;
      AwaitStartupAnswers(decoder, answers);
      if (oneByOne) {
        for (char b : c.bytes) decoder.Feed(&b, 1);
      } else {
        decoder.Feed(c.bytes.data(), c.bytes.size());
      }
      std::vector<uint8_t> keys;
      while (decoder.HasKey()) keys.push_back(decoder.PopKey().ch);
      EXPECT_EQ(keys, (std::vector<uint8_t>{'a', 'b'})) << c.bytes << " one by one " << oneByOne;
      EXPECT_EQ(answers.directColour, c.directColour) << c.bytes;
      EXPECT_TRUE(answers.attributes) << c.bytes;
    }
  }
}

}  // namespace
}  // namespace tintbox
