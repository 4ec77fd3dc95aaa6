// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/VisibleText.h"

#include <gtest/gtest.h>

#include <string>

namespace tintbox {
namespace {

TEST(VisibleTextTest, ControlsAndBytesThatAreNoUtf8BecomeEscapes) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"plain NAME.ANS", "plain NAME.ANS"},
      {"caf\xc3\xa9 \xe2\x95\x90 \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x95\x90 \xf0\x9f\x8e\xa8"},  // é ═ and an emoji
      {"e\x1b]0;PWNED\a", "e\\x1b]0;PWNED\\x07"},
      {"tab\there\nnew\rcr\x7f", "tab\\x09here\\x0anew\\x0dcr\\x7f"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\xc2\x9b" "2J \xc2\x9d", "\\xc2\\x9b2J \\xc2\\x9d"},  // C1 CSI and OSC
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
      {"\xff\xfe lone \x80 cut \xe2\x95", "\\xff\\xfe lone \\x80 cut \\xe2\\x95"},
      {"\xc0\xaf overlong \xed\xa0\x80 surrogate \xf4\x90\x80\x80 past", "\\xc0\\xaf overlong \\xed\\xa0\\x80 surrogate \\xf4\\x90\\x80\\x80 past"},
      {"a\\x1b", "a\\\\x1b"},  // a name that spells an escape stays told apart
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.text;
}

TEST(VisibleTextTest, AFullBufferKeepsWholeEscapesOnly) {
  char out[12] = "ab";
  size_t length = AppendVisible(out, sizeof out, 2, "cd\x1b\x1b");
  EXPECT_EQ(std::string(out, length), "abcd\\x1b");
  EXPECT_EQ(out[length], '\0');
}

}  // namespace
}  // namespace tintbox
