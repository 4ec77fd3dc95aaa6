// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "formats/ArtReaders.h"

namespace tintbox::testing {
namespace {

PageGrid RandomArt(int rows, unsigned seed, bool runs) {
  std::mt19937 random(seed);
  PageGrid art;
  SetPageHeight(art, rows);
  Cell previous;
  for (int r = 1; r <= rows; ++r)
    for (int col = 1; col <= StandardWidth; ++col) {
      Cell& c = art.At(col, r);
      // Runs of equal cells, as pictures have them, between random ones.
      if (runs && random() % 3 != 0 && (r > 1 || col > 1)) {
        c = previous;
        continue;
      }
      const auto character = static_cast<uint8_t>(random());
      const auto fore = static_cast<uint8_t>(random() % 16);
      c = Cell{fore, static_cast<uint8_t>(random() % 16), character};
      previous = c;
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
    PageGrid art = RandomArt(37, runs ? 7 : 8, runs);
    PageGrid back;
    std::vector<std::string> notices;
    ReadBinaryText(BinaryTextBytes(art), 80, false, back, notices);
    EXPECT_EQ(back.height, 37);
    EXPECT_TRUE(back.cells == art.cells);

    art.brightBackgrounds = runs;
    std::string xb = XBinBytes(art);
    std::string reason;
    ASSERT_TRUE(ReadXBin(xb, back, notices, reason)) << reason;
    EXPECT_EQ(back.height, 37);
    EXPECT_TRUE(back.cells == art.cells);
    EXPECT_EQ(back.brightBackgrounds, runs);
    EXPECT_TRUE(notices.empty());
    if (runs) {
      EXPECT_LT(xb.size(), BinaryTextBytes(art).size() / 2);
    }
  }
}

// The rows a file of cells holds, from the bytes of binary text of 80
// columns or from an XBin header.
int RowsOfBinaryText(const std::string& bytes) { return static_cast<int>(bytes.size() / (StandardWidth * 2)); }
int RowsOfXBin(const std::string& bytes) {
  return static_cast<uint8_t>(bytes[7]) | static_cast<uint8_t>(bytes[8]) << 8;
}

// A page has at least 24 rows; a shorter file is written back as short,
// until a cell below it is used or the page is given a height of its own.
TEST(BinaryArtTest, AShortFileIsWrittenBackAsShort) {
  // 10 rows of cells in every colour, as both formats hold them plain.
  std::string cells;
  for (int i = 0; i < 10 * StandardWidth; ++i)
    cells += std::string{static_cast<char>('a' + i % 26), static_cast<char>(i % 256)};
  struct Format {
    const char* name;
    std::string file;
    std::string (*write)(const PageGrid&);
    bool (*read)(const std::string&, PageGrid&);
    int (*rows)(const std::string&);
  } formats[] = {
      {"binary text", cells, BinaryTextBytes,
       [](const std::string& bytes, PageGrid& page) {
         std::vector<std::string> notices;
         ReadBinaryText(bytes, StandardWidth, true, page, notices);
         return true;
       },
       RowsOfBinaryText},
      {"XBin", Header(StandardWidth, 10, 0x08) + cells, XBinBytes,
       [](const std::string& bytes, PageGrid& page) {
         std::vector<std::string> notices;
         std::string reason;
         return ReadXBin(bytes, page, notices, reason);
       },
       RowsOfXBin},
  };
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    PageGrid page;
    ASSERT_TRUE(f.read(f.file, page));
    EXPECT_EQ(page.height, MinPageHeight);
    const std::string again = f.write(page);
    EXPECT_EQ(f.rows(again), 10);
    PageGrid back;
    ASSERT_TRUE(f.read(again, back));
    EXPECT_TRUE(back.cells == page.cells);
    EXPECT_EQ(f.write(back), again) << "read and written again, the same bytes";

    page.At(3, 15) = Cell{14, 1, 'x'};
    EXPECT_EQ(f.rows(f.write(page)), 15) << "a cell drawn below the file's rows";
    EXPECT_EQ(f.rows(f.write(ResizedPage(page, 80, MinPageHeight))), 15) << "the same height keeps the rows";
    EXPECT_EQ(f.rows(f.write(ResizedPage(page, 80, 30))), 30) << "a height chosen anew";
  }
  // A page made here writes all its rows, as it always did.
  EXPECT_EQ(RowsOfXBin(XBinBytes(PageGrid{})), MinPageHeight);
  EXPECT_EQ(RowsOfBinaryText(BinaryTextBytes(PageGrid{})), MinPageHeight);
}

TEST(BinaryArtTest, BinaryTextCellsAndWidths) {
  PageGrid art;
  std::vector<std::string> notices;
  // Character, then attribute: background in the high nibble.
  ReadBinaryText(std::string("A\x1f" "B\xc4", 4), 80, true, art, notices);
  EXPECT_EQ(art.height, MinPageHeight);
  EXPECT_EQ(art.At(1, 1), (Cell{15, 1, 'A'}));
  EXPECT_EQ(art.At(2, 1), (Cell{4, 12, 'B'}));
  EXPECT_EQ(art.At(3, 1), Cell{});
  EXPECT_TRUE(art.brightBackgrounds);

  // 100 columns a row: the first 80 are kept, row 2 starts at cell 101.
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += std::string{static_cast<char>('0' + i % 100 / 10), '\x07'};
  ReadBinaryText(wide, 100, false, art, notices);
  EXPECT_EQ(art.height, MinPageHeight);
  EXPECT_EQ(art.At(80, 1).character, '7');
  EXPECT_EQ(art.At(1, 2).character, '0');
  EXPECT_TRUE(IsBlankCell(art.At(1, 3)));
  // An odd byte at the end is no cell.
  ReadBinaryText("A\x07Z", 80, false, art, notices);
  EXPECT_EQ(art.At(2, 1), Cell{});
}

TEST(BinaryArtTest, XBinPlainRunsPaletteAndFont) {
  std::string reason;
  PageGrid art;
  std::vector<std::string> notices;
  // Plain, 2x2, with a palette and a one-row font to skip.
  std::string plain = Header(2, 2, 0x01 | 0x02) + std::string(48, '\x3f') + std::string(256, '\x55');
  plain.back() = '\x55';
  plain[9] = 1;  // font height 1
  plain = plain.substr(0, 11 + 48 + 256);
  plain += std::string("ab" "cd" "ef" "gh", 8);
  ASSERT_TRUE(ReadXBin(plain, art, notices, reason)) << reason;
  EXPECT_EQ(art.height, MinPageHeight);
  EXPECT_EQ(art.At(1, 1), (Cell{2, 6, 'a'}));
  EXPECT_EQ(art.At(2, 2), (Cell{8, 6, 'g'}));
  EXPECT_TRUE(notices.empty()) << "the palette and the font are kept: nothing to tell";

  // Each kind of run: plain, same character, same attribute, same both.
  std::string runs = Header(8, 1, 0x04 | 0x08);
  runs += std::string("\x01" "A\x07" "B\x07", 5);  // two plain cells
  runs += std::string("\x41" "C\x1e\x2f", 4);        // C in two attributes
  runs += std::string("\x81\x4f" "DE", 4);           // D, E in one attribute
  runs += std::string("\xc1" "F\x70", 3);            // F twice
  notices.clear();
  ASSERT_TRUE(ReadXBin(runs, art, notices, reason)) << reason;
  EXPECT_TRUE(art.brightBackgrounds);
  const Cell want[8] = {{7, 0, 'A'}, {7, 0, 'B'}, {14, 1, 'C'}, {15, 2, 'C'},
                        {15, 4, 'D'}, {15, 4, 'E'}, {0, 7, 'F'}, {0, 7, 'F'}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(art.At(i + 1, 1), want[i]) << i;
}

TEST(BinaryArtTest, XBinFaultsAndShortFiles) {
  std::string reason;
  PageGrid art;
  std::vector<std::string> notices;
  EXPECT_FALSE(ReadXBin("XBIN", art, notices, reason));
  EXPECT_FALSE(ReadXBin("XBAN\x1a\x50\x00\x01\x00\x10\x00", art, notices, reason));
  EXPECT_FALSE(ReadXBin(Header(0, 5, 0), art, notices, reason));
  // A run that promises more than the file holds keeps what came.
  ASSERT_TRUE(ReadXBin(Header(80, 3, 0x04) + "\x3f" "A\x07" "B", art, notices, reason));
  EXPECT_EQ(art.height, MinPageHeight);
  EXPECT_EQ(art.At(1, 1), (Cell{7, 0, 'A'}));
  EXPECT_EQ(art.At(2, 1), Cell{});
  // A font larger than the file.
  ASSERT_TRUE(ReadXBin(Header(80, 1, 0x02), art, notices, reason));
  EXPECT_EQ(art.height, MinPageHeight);
  // The header's width is the page's, odd or not.
  std::string wide = Header(81, 2, 0);
  for (int i = 0; i < 162; ++i) wide += std::string{static_cast<char>(i < 81 ? 'a' : 'b'), '\x07'};
  notices.clear();
  ASSERT_TRUE(ReadXBin(wide, art, notices, reason));
  EXPECT_EQ(art.width, 81);
  EXPECT_EQ(art.At(81, 1).character, 'a');
  EXPECT_EQ(art.At(1, 2).character, 'b');
  EXPECT_TRUE(notices.empty());
  // Wider than 1,000: the rest of each row is cut off, and a notice says so.
  std::string wider = Header(1001, 2, 0);
  for (int i = 0; i < 2002; ++i) wider += std::string{static_cast<char>(i < 1001 ? 'a' : 'b'), '\x07'};
  ASSERT_TRUE(ReadXBin(wider, art, notices, reason));
  EXPECT_EQ(art.width, 1000);
  EXPECT_EQ(art.At(1000, 1).character, 'a');
  EXPECT_EQ(art.At(1, 2).character, 'b');
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "1001 columns, read at 1000.");
}

}  // namespace
}  // namespace tintbox::testing
