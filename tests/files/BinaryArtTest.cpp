#include <gtest/gtest.h>

#include <random>
#include <string>

#include "files/ArtReaders.h"

namespace tintbox::testing {
namespace {

TextArt RandomArt(int rows, unsigned seed, bool runs) {
  std::mt19937 random(seed);
  TextArt art;
  art.Reach(rows);
  for (ArtCell& c : art.cells) {
    // Runs of equal cells, as pictures have them, between random ones.
    if (runs && random() % 3 != 0 && &c != art.cells.data()) {
      c = *(&c - 1);
      continue;
    }
    c = ArtCell{static_cast<uint8_t>(random()), static_cast<uint8_t>(random() % 16), static_cast<uint8_t>(random() % 16)};
  }
  return art;
}

std::string Header(int width, int height, uint8_t flags) {
  std::string h = "XBIN\x1a";
  h += static_cast<char>(width & 0xFF);
  h += static_cast<char>(width >> 8);
  h += static_cast<char>(height & 0xFF);
  h += static_cast<char>(height >> 8);
  h += '\x10';
  h += static_cast<char>(flags);
  return h;
}

TEST(BinaryArtTest, BinaryTextAndXBinRoundTrip) {
  for (bool runs : {false, true}) {
    TextArt art = RandomArt(37, runs ? 7 : 8, runs);
    TextArt back;
    ReadBinaryText(BinaryTextBytes(art), 80, false, back);
    EXPECT_EQ(back.rows, 37);
    EXPECT_TRUE(back.cells == art.cells);

    art.brightBackgrounds = runs;
    std::string xb = XBinBytes(art);
    std::string reason;
    ASSERT_TRUE(ReadXBin(xb, back, reason)) << reason;
    EXPECT_EQ(back.rows, 37);
    EXPECT_TRUE(back.cells == art.cells);
    EXPECT_EQ(back.brightBackgrounds, runs);
    EXPECT_TRUE(back.notices.empty());
    if (runs) {
      EXPECT_LT(xb.size(), BinaryTextBytes(art).size() / 2);
    }
  }
}

TEST(BinaryArtTest, BinaryTextCellsAndWidths) {
  TextArt art;
  // Character, then attribute: background in the high nibble.
  ReadBinaryText(std::string("A\x1f" "B\xc4", 4), 80, true, art);
  EXPECT_EQ(art.rows, 1);
  EXPECT_EQ(art.At(0, 1), (ArtCell{'A', 15, 1}));
  EXPECT_EQ(art.At(1, 1), (ArtCell{'B', 4, 12}));
  EXPECT_EQ(art.At(2, 1), ArtCell{});
  EXPECT_TRUE(art.brightBackgrounds);

  // 100 columns a row: the first 80 are kept, row 2 starts at cell 101.
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += std::string{static_cast<char>('0' + i % 100 / 10), '\x07'};
  ReadBinaryText(wide, 100, false, art);
  EXPECT_EQ(art.rows, 2);
  EXPECT_EQ(art.At(79, 1).character, '7');
  EXPECT_EQ(art.At(0, 2).character, '0');
  // An odd byte at the end is no cell.
  ReadBinaryText("A\x07Z", 80, false, art);
  EXPECT_EQ(art.At(1, 1), ArtCell{});
}

TEST(BinaryArtTest, XBinPlainRunsPaletteAndFont) {
  std::string reason;
  TextArt art;
  // Plain, 2x2, with a palette and a one-row font to skip.
  std::string plain = Header(2, 2, 0x01 | 0x02) + std::string(48, '\x3f') + std::string(256, '\x55');
  plain.back() = '\x55';
  plain[9] = 1;  // font height 1
  plain = plain.substr(0, 11 + 48 + 256);
  plain += std::string("ab" "cd" "ef" "gh", 8);
  ASSERT_TRUE(ReadXBin(plain, art, reason)) << reason;
  EXPECT_EQ(art.rows, 2);
  EXPECT_EQ(art.At(0, 1), (ArtCell{'a', 2, 6}));
  EXPECT_EQ(art.At(1, 2), (ArtCell{'g', 8, 6}));
  ASSERT_EQ(art.notices.size(), 1u);
  EXPECT_EQ(art.notices[0], "The file's own font and palette cannot be shown.");

  // Each kind of run: plain, same character, same attribute, same both.
  std::string runs = Header(8, 1, 0x04 | 0x08);
  runs += std::string("\x01" "A\x07" "B\x07", 5);  // two plain cells
  runs += std::string("\x41" "C\x1e\x2f", 4);        // C in two attributes
  runs += std::string("\x81\x4f" "DE", 4);           // D, E in one attribute
  runs += std::string("\xc1" "F\x70", 3);            // F twice
  ASSERT_TRUE(ReadXBin(runs, art, reason)) << reason;
  EXPECT_TRUE(art.brightBackgrounds);
  const ArtCell want[8] = {{'A', 7, 0}, {'B', 7, 0}, {'C', 14, 1}, {'C', 15, 2},
                           {'D', 15, 4}, {'E', 15, 4}, {'F', 0, 7}, {'F', 0, 7}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(art.At(i, 1), want[i]) << i;
}

TEST(BinaryArtTest, XBinFaultsAndShortFiles) {
  std::string reason;
  TextArt art;
  EXPECT_FALSE(ReadXBin("XBIN", art, reason));
  EXPECT_FALSE(ReadXBin("XBAN\x1a\x50\x00\x01\x00\x10\x00", art, reason));
  EXPECT_FALSE(ReadXBin(Header(0, 5, 0), art, reason));
  // A run that promises more than the file holds keeps what came.
  ASSERT_TRUE(ReadXBin(Header(80, 3, 0x04) + "\x3f" "A\x07" "B", art, reason));
  EXPECT_EQ(art.rows, 3);
  EXPECT_EQ(art.At(0, 1), (ArtCell{'A', 7, 0}));
  EXPECT_EQ(art.At(1, 1), ArtCell{});
  // A font larger than the file.
  ASSERT_TRUE(ReadXBin(Header(80, 1, 0x02), art, reason));
  EXPECT_EQ(art.rows, 1);
  // Wider than 80: the rest of each row is cut off, and a notice says so.
  std::string wide = Header(81, 2, 0);
  for (int i = 0; i < 162; ++i) wide += std::string{static_cast<char>(i < 81 ? 'a' : 'b'), '\x07'};
  ASSERT_TRUE(ReadXBin(wide, art, reason));
  EXPECT_EQ(art.At(79, 1).character, 'a');
  EXPECT_EQ(art.At(0, 2).character, 'b');
  ASSERT_EQ(art.notices.size(), 1u);
  EXPECT_EQ(art.notices[0], "81 columns, read at 80.");
}

}  // namespace
}  // namespace tintbox::testing
