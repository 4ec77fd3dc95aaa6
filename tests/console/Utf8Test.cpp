// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tintbox {
namespace {

TEST(Utf8Test, EveryLengthEncodesAndDecodesBack) {
  struct Case {
    char32_t ch;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {U'\u00E9', "\xC3\xA9"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'\u2550', "\xE2\x95\x90"},
      {U'\uFFFD', "\xEF\xBF\xBD"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0001F3A8', "\xF0\x9F\x8E\xA8"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendUtf8(out, c.ch);
    EXPECT_EQ(out, c.bytes) << static_cast<uint32_t>(c.ch);
    char32_t back = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes.data(), c.bytes.size(), back), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(back, c.ch);
  }
}

TEST(Utf8Test, BrokenSequencesSayHowManyBytesBeginNothing) {
  struct Case {
    std::string bytes;
    int result;  // 0: cut short; -n: n bytes begin no character
  } cases[] = {
      {"\xE2\x95", 0},          // the rest still to come
      {"\xF0", 0},
      {"\x80", -1},             // a stray continuation byte
      {"\xFF", -1},
      {"\xC0\xAF", -1},         // overlong
      {"\xE0\x80\x80", -1},     // overlong
      {"\xED\xA0\x80", -1},     // a surrogate
      {"\xF4\x90\x80\x80", -1}, // past U+10FFFF
      {"\xE2\x41", -1},         // a wrong second byte is a character of its own
      {"\xE2\x95\x41", -2},
      {"\xF0\x9F\x8E\x41", -3},
  };
  for (const Case& c : cases) {
    char32_t ch = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes.data(), c.bytes.size(), ch), c.result) << c.bytes;
  }
}

TEST(Utf8Test, TheFixedEncodingKeepsItsUnusedBytesZero) {
  std::array<char, 4> out{'x', 'x', 'x', 'x'};
  EncodeUtf8(U'\u2588', out);
  EXPECT_EQ(std::string(out.data(), 4), std::string("\xE2\x96\x88\0", 4));
}

}  // namespace
}  // namespace tintbox
