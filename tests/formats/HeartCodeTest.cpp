// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/ColorPairTable.h"
#include "editor/PageView.h"
#include "formats/HeartCode.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

struct Placed {
  uint8_t character, fore, back;
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> Decode(std::string_view bytes) {
  HeartDecoderState state;
  std::vector<Placed> out;
  for (char b : bytes) {
    HeartDecoded d = HeartDecoder(state, static_cast<uint8_t>(b));
    if (d.place) out.push_back({d.character, d.colors.fore, d.colors.back});
  }
  return out;
}

TEST(HeartCodeTest, CodesNameThePairsByTheirBase36Index) {
  EXPECT_EQ(HeartCodeFor(7, 0), '0');
  EXPECT_EQ(HeartCodeFor(6, 0), '8');
  EXPECT_EQ(HeartCodeFor(14, 1), 'J');
  EXPECT_EQ(HeartCodeFor(15, 3), 'Z');
  for (char code : {'0', '9', 'A', 'J', 'Z'}) {
    HeartColors colors = HeartCodeColors(static_cast<uint8_t>(code));
    EXPECT_EQ(HeartCodeFor(colors.fore, colors.back), code);
  }
  HeartColors j = HeartCodeColors('j');
  EXPECT_EQ(j.fore, 14);
  EXPECT_EQ(j.back, 1);
}

TEST(HeartCodeTest, DecoderCases) {
  const Placed lightgray{'x', 7, 0};
  struct Case {
    std::string bytes;
    std::vector<Placed> placed;
  } cases[] = {
      {"x", {lightgray}},
      {"\x03" "Jx", {{'x', 14, 1}}},
      {"\x03" "bx", {{'x', 13, 0}}},                            // small letters are codes too
      {"\x03" "J\x03" "!x", {{'!', 14, 1}, {'x', 14, 1}}},      // not a code: placed, code kept
      {"\x03\x03" "!", {{0x03, 7, 0}, {'!', 7, 0}}},            // doubled: the character itself
      {"\x03\x03" "Jx", {{0x03, 7, 0}, {'x', 14, 1}}},          // ...and the next byte can still be a code
      {"\x03\x03\x03", {{0x03, 7, 0}, {0x03, 7, 0}}},
      {"a\rb\nc", {{'a', 7, 0}, {'b', 7, 0}, {'c', 7, 0}}},     // CR and LF place nothing
      {"\x03\r\x03\nx", {lightgray}},
      {"\x03", {}},
      {"\x1A", {{0x1A, 7, 0}}},  // the end mark is the readers' business, not the decoder's
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.placed) << ::testing::PrintToString(c.bytes);
}

class HeartLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearPage(); }
  static std::string Row(int r, int from = 1, int length = 80) {
    std::string text;
    for (int c = from; c < from + length; ++c) text += static_cast<char>(Page(c, r).character);
    return text;
  }
};

TEST_F(HeartLoadTest, ALineOf85CharactersRunsOnAndItsCrStartsAFurtherRow) {
  std::string line;
  for (int i = 0; i < 85; ++i) line += static_cast<char>('a' + i % 26);
  DecodeHeartIntoPage(line + "\r\nz", Page);
  EXPECT_EQ(Row(1), line.substr(0, 80));
  EXPECT_EQ(Row(2, 1, 6), line.substr(80) + " ");
  EXPECT_EQ(Row(3, 1, 2), "z ");
}

TEST_F(HeartLoadTest, ACrRightAfter80CharactersBreaksOnce) {
  DecodeHeartIntoPage(std::string(80, 'a') + "\r\nz", Page);
  EXPECT_EQ(Page(1, 2).character, 'z');
  EXPECT_TRUE(IsBlankCell(Page(1, 3)));
}

TEST_F(HeartLoadTest, LfOnlyLineEndsRunOn80CharactersARow) {
  std::string bytes;
  for (int i = 0; i < 10; ++i) bytes += std::string(10, static_cast<char>('0' + i)) + "\n";
  DecodeHeartIntoPage(bytes, Page);
  EXPECT_EQ(Row(1), "00000000001111111111222222222233333333334444444444555555555566666666667777777777");
  EXPECT_EQ(Row(2, 1, 21), "88888888889999999999 ");
}

TEST_F(HeartLoadTest, TheEndMarkStopsReading) {
  DecodeHeartIntoPage("ab\x1A" "cd\r\nef", Page);
  EXPECT_EQ(Row(1, 1, 3), "ab ");
  EXPECT_TRUE(IsBlankCell(Page(1, 2)));
}

TEST_F(HeartLoadTest, RowsAfter24MakeThePageTaller) {
  std::string bytes;
  for (int r = 1; r <= 30; ++r) bytes += std::string(80, static_cast<char>('@' + r)) + "\r\n";
  HeartRows rows = DecodeHeartIntoPage(bytes, Page);
  EXPECT_EQ(rows.rows, 30);
  EXPECT_FALSE(rows.cut);
  ASSERT_EQ(Page.height, 30);
  EXPECT_EQ(Page.viewTop, 1);
  EXPECT_EQ(Page(80, 24).character, '@' + 24);
  EXPECT_EQ(Page.At(80, 30).character, '@' + 30);
  for (int c = 1; c <= PageColumns; ++c) EXPECT_TRUE(IsBlankCell(Page.At(c, 31)));
  for (int r = 1; r <= 31; ++r) EXPECT_TRUE(IsBlankCell(Page.At(81, r)));
}

TEST_F(HeartLoadTest, PlainTextLoadsInLightgrayOnBlack) {
  DecodeHeartIntoPage("Hello\r\n world", Page);
  EXPECT_EQ(Row(1, 1, 5), "Hello");
  EXPECT_EQ(Row(2, 1, 6), " world");
  EXPECT_EQ(Page(3, 2).fore, 7);
  EXPECT_EQ(Page(3, 2).back, 0);
}

// Pages made only of colour-pair cells (blank cells included) come back
// unchanged, whatever their characters, except the four bytes that act as
// controls when read.
TEST(HeartRoundTripTest, RandomPairPagesComeBackUnchanged) {
  std::mt19937 random(1234);
  for (int trial = 0; trial < 300; ++trial) {
    ClearPage();
    int rows = 1 + static_cast<int>(random() % 24);
    int density = 1 + static_cast<int>(random() % 10);
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= 80; ++c) {
        if (static_cast<int>(random() % 10) >= density) continue;
        uint8_t ch;
        do ch = static_cast<uint8_t>(random()); while (ch == 0x03 || ch == 0x0A || ch == 0x0D || ch == 0x1A);
        const ColorPair& pair = ColorPairs[random() % ColorPairCount];
        SetCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r), pair.fore, pair.back, ch);
      }
    }
    PageGrid written = Page;
    std::string bytes = HeartScreenBytes(Page);
    ClearPage();
    DecodeHeartIntoPage(bytes, Page);
    for (int r = 1; r <= PageRows; ++r)
      for (int c = 1; c <= PageColumns; ++c) {
        const Cell& a = written(c, r);
        const Cell& b = Page(c, r);
        ASSERT_TRUE(a.character == b.character && a.fore == b.fore && a.back == b.back)
            << "trial " << trial << " column " << c << " row " << r;
      }
  }
}

}  // namespace
}  // namespace tintbox::testing
