// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/PageEdits.h"
#include "formats/ArtFiles.h"
#include "formats/ArtReaders.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

// These tests feed ANSI and XBin bytes to the readers, write pages back out, and check that 24-bit
// colours survive the trip. A cell holds two palette indices, and its own colours sit apart in the
// page's rgbCells, set with SetCellRgb and looked up with CellRgbAt. So the tests check both: the
// exact colour and the nearest index beside it. Later tests cover resizing, painting, and the
// losses counted for formats that cannot hold such colours.
constexpr RgbColor Orange{200, 100, 10};
constexpr RgbColor DeepBlue{0x10, 0x20, 0x90};

PageGrid ReadAnsi(std::string_view bytes, bool ice = false) {
  PageGrid page;
  std::vector<std::string> notices;
  ReadAnsiArt(bytes, ice, page, notices, 0);
  return page;
}

TEST(TrueColorTest, TheReaderTakesBothFormsAndKeepsTheNearestIndices) {
  struct Case {
    const char* what;
    std::string bytes;
    int column;
    // An empty side means that side has no colour of its own and shows the palette entry of its
    // index.
    CellRgb rgb;
    // The indices stay meaningful under an own colour: Orange gives 6, DeepBlue gives 1. Under
    // inverse the pair swaps with the colours, so Orange on index 0 reads as 0 on 6.
    uint8_t fore, back;
  } cases[] = {
      {"a foreground", "\x1b[1;200;100;10tA", 1, {Orange, {}}, 6, 0},
      {"a background", "\x1b[0;16;32;144tA", 1, {{}, DeepBlue}, 7, 1},
      {"both, on the next cells too", "\x1b[1;200;100;10t\x1b[0;16;32;144tAB", 2, {Orange, DeepBlue}, 6, 1},
      {"a colour code of the sixteen ends the foreground", "\x1b[1;200;100;10t\x1b[0;16;32;144tA\x1b[33mB", 2,
       {{}, DeepBlue}, 6, 1},
      {"a background code ends the background", "\x1b[1;200;100;10t\x1b[0;16;32;144tA\x1b[42mB", 2, {Orange, {}}, 6, 2},
      {"a reset ends both", "\x1b[1;200;100;10t\x1b[0;16;32;144tA\x1b[0mB", 2, {}, 7, 0},
      {"inverse swaps them", "\x1b[7m\x1b[1;200;100;10tA", 1, {{}, Orange}, 0, 6},
      {"channels past 255 are 255", "\x1b[1;999;255;300tA", 1, {RgbColor{255, 255, 255}, {}}, 15, 0},
      {"other forms are skipped", "\x1b[2;1;2;3t\x1b[1;1;2tA", 1, {}, 7, 0},
  };
  for (const Case& c : cases) {
    PageGrid page = ReadAnsi(c.bytes);
    // A cell without own colours has no entry and gives a null pointer, which is compared here as
    // an empty CellRgb.
    const CellRgb* got = CellRgbAt(page, c.column, 1);
    EXPECT_EQ(got ? *got : CellRgb{}, c.rgb) << c.what;
    EXPECT_EQ(page.At(c.column, 1).fore, c.fore) << c.what;
    EXPECT_EQ(page.At(c.column, 1).back, c.back) << c.what;
  }
}

TEST(TrueColorTest, EachCellTakesTheNearestIndicesOfItsOwnColours) {
  // Colours that change from cell to cell, come back, and change sides.
  const PageGrid page =
      ReadAnsi("\x1b[1;200;100;10tA\x1b[1;16;32;144tB\x1b[1;200;100;10tC\x1b[7mD\x1b[0;16;32;144tE\x1b[27mF");
  // D turns inverse on, so Orange moves to the back: 0 on 6. E sets the background to DeepBlue
  // while inverse holds, so it shows in front: 1 on 6. F turns inverse off and the same two
  // colours change sides: 6 on 1.
  const struct {
    uint8_t fore, back;
  } expected[] = {{6, 0}, {1, 0}, {6, 0}, {0, 6}, {1, 6}, {6, 1}};
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(page.At(c, 1).fore, expected[c - 1].fore) << "column " << c;
    EXPECT_EQ(page.At(c, 1).back, expected[c - 1].back) << "column " << c;
  }
}

TEST(TrueColorTest, ABrightBackgroundIsNearestOfSixteenOnlyWithBrightBackgrounds) {
  const std::string bytes = "\x1b[0;250;250;80tA";
  // With ice on, all sixteen indices can be backgrounds and 14 is nearest; without it the choice
  // stays among the first eight, which gives 7.
  EXPECT_EQ(ReadAnsi(bytes, true).At(1, 1).back, 14);
  EXPECT_EQ(ReadAnsi(bytes, false).At(1, 1).back, 7);
}

// A page with cells of their own colours among cells of the sixteen.
PageGrid MixedPage() {
  PageGrid page;
  page.At(1, 1) = Cell{6, 1, 'A'};
  SetCellRgb(page, 1, 1, CellRgb{Orange, DeepBlue});
  // Same indices as A, so only the missing entry in rgbCells tells the two cells apart.
  page.At(2, 1) = Cell{6, 1, 'B'};  // the nearest colours, without their own
  page.At(3, 1) = Cell{0, 0, 'C'};
  SetCellRgb(page, 3, 1, CellRgb{RgbColor{1, 2, 3}, {}});
  page.At(4, 1) = Cell{15, 0, 'D'};
  page.At(5, 3) = Cell{7, 0, ' '};  // a blank cell with its own background is written
  SetCellRgb(page, 5, 3, CellRgb{{}, RgbColor{9, 9, 9}});
  return page;
}

TEST(TrueColorTest, AnsiWritesTheSixteenThenTheOwnColoursAndReadsBackTheSame) {
  const PageGrid page = MixedPage();
  const std::string bytes = AnsiScreenBytes(page);
  // The reset in 0;33m before B is what ends both own colours of A. Palette index 6 is written as
  // 33 and index 1 as 44, since ANSI numbers its colours in another order than the VGA.
  EXPECT_NE(bytes.find("\x1b[0;33m\x1b[44m\x1b[0;16;32;144t\x1b[1;200;100;10tA\x1b[0;33m\x1b[44mB"), std::string::npos)
      << bytes;
  const PageGrid back = ReadAnsi(bytes);
  EXPECT_EQ(back.rgbCells, page.rgbCells);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(back.At(c, r), page.At(c, r)) << c << "," << r;
  EXPECT_EQ(AnsiScreenBytes(back), bytes);
}

TEST(TrueColorTest, ThePageKeepsOwnColoursWhereItKeepsTheirCells) {
  PageGrid page = MixedPage();
  EXPECT_FALSE(IsBlankPage(page));
  // Four columns cut off the cell at column 5, leaving two of the three entries.
  const PageGrid narrow = ResizedPage(page, 4, 24);
  EXPECT_EQ(narrow.rgbCells.size(), 2u);
  EXPECT_EQ(ResizedPage(page, 80, 30).rgbCells, page.rgbCells);
  SetPageHeight(page, 40);
  SetCellRgb(page, 1, 40, CellRgb{Orange, {}});
  // Row 40 goes and takes its entry along; the three from MixedPage lie higher up and stay.
  SetPageHeight(page, 30);
  EXPECT_EQ(CellRgbAt(page, 1, 40), nullptr);
  EXPECT_EQ(page.rgbCells.size(), 3u);
}

TEST(TrueColorTest, PaintingOverACellGivesItThePalettesColours) {
  Page = MixedPage();
  // Index pair and letter are what the cell already held, so the only change to see is the loss of
  // its own colours.
  SetPageCell(1, 1, 6, 1, 'A');
  EXPECT_EQ(CellRgbAt(Page, 1, 1), nullptr);
  EXPECT_NE(CellRgbAt(Page, 3, 1), nullptr);
  // Page is shared by the whole program, so it is emptied for the tests that follow.
  ClearGrid(Page);
}

std::string XBinHeader(int width, int height, int fontHeight, uint8_t flags) {
  // Eleven bytes: five of signature, width and height low byte first, font height at 9, flags at
  // 10. The high bytes are fixed at zero, so sizes must stay below 256.
  return std::string("XBIN\x1a") + char(width) + '\0' + char(height) + '\0' + char(fontHeight) + char(flags);
}

TEST(TrueColorTest, XBinKeepsItsPaletteAndFontAndWritesThemBack) {
  struct Case {
    const char* what;
    int fontHeight;
    uint8_t flags;  // palette 01, font 02, 512 characters 10
    size_t fontBytes;
  } cases[] = {
      {"palette", 16, 0x01, 0},
      {"font of 256", 8, 0x02, 256 * 8},
      {"both, a font of 512", 14, 0x13, 512 * 14},
  };
  for (const Case& c : cases) {
    std::string palette;
    // Entry 1 takes i = 3, 4 and 5, which gives 21, 28 and 35.
    for (int i = 0; i < 48; ++i) palette += static_cast<char>((i * 7) % 64);
    std::string font;
    for (size_t i = 0; i < c.fontBytes; ++i) font += static_cast<char>(i * 31 % 251);
    // The literals are split because B, C and D are hex digits and would join the escape before
    // them. Zero bytes fill up the 24 rows of 4 two-byte cells.
    const std::string cells = std::string("A\x1f" "B\x2e" "C\x3d" "D\x4c", 8) + std::string(24 * 4 * 2 - 8, '\0');
    std::string file = XBinHeader(4, 24, c.fontHeight, c.flags) + ((c.flags & 1) ? palette : "") + font + cells;
    PageGrid page;
    std::vector<std::string> notices;
    std::string reason;
    ASSERT_TRUE(ReadXBin(file, page, notices, reason)) << c.what;
    if (c.flags & 1) {
      // Six bits to eight: 21 -> 85, 28 -> 113, 35 -> 142; 63 would be 255.
      EXPECT_EQ(page.palette[1], (RgbColor{85, 113, 142})) << c.what;
    } else {
      EXPECT_EQ(page.palette, VgaPalette) << c.what;
    }
    EXPECT_EQ(page.font.glyphs, font) << c.what;
    // Written plain, as the file was: the same bytes.
    std::string written = XBinBytes(page);
    PageGrid again;
    ASSERT_TRUE(ReadXBin(written, again, notices, reason)) << c.what;
    // The written flags gain 0x04, XBin's compression bit, so the cell bytes need not match the
    // file's. Only header, palette and font are compared as bytes; the cells are compared after
    // reading them again.
    EXPECT_EQ(written.substr(0, 11 + ((c.flags & 1) ? 48 : 0) + c.fontBytes),
              file.substr(0, 9) + char(c.fontHeight) + char(c.flags | 0x04) + ((c.flags & 1) ? palette : "") + font)
        << c.what;
    EXPECT_EQ(again.palette, page.palette) << c.what;
    EXPECT_EQ(again.cells, page.cells) << c.what;
  }
}

TEST(TrueColorTest, AFontTheFileCutsShortIsNotKept) {
  PageGrid page;
  std::vector<std::string> notices;
  std::string reason;
  // A font of 256 characters 16 rows high needs 4096 bytes and only 100 follow, yet the read still
  // succeeds.
  ASSERT_TRUE(ReadXBin(XBinHeader(4, 1, 16, 0x02) + std::string(100, 'x'), page, notices, reason));
  EXPECT_TRUE(page.font.glyphs.empty());
  EXPECT_EQ(XBinBytes(page)[10], '\x04');
}

TEST(TrueColorTest, FormatsWithoutTheColoursCountTheCellsThatLoseThem) {
  PageGrid page = MixedPage();  // three cells of their own colours, all of pairs
  EXPECT_EQ(OwnColorLossesOf(page, true).count, 1u);
  EXPECT_EQ(OwnColorLossesOf(page, true).list[0].cells, 3u);
  PageGrid paired;  // Lightgray on Black, a pair, in every cell
  SetCellRgb(paired, 1, 1, CellRgb{Orange, {}});
  SetCellRgb(paired, 80, 24, CellRgb{{}, DeepBlue});
  const SaveLosses heart = HeartCodeLossesOf(paired);
  ASSERT_EQ(heart.count, 1u);
  // Every cell is already a pair, so just the two with own colours count.
  EXPECT_EQ(heart.list[0].cells, 2u);
  EXPECT_EQ(heart.list[0].what, "colours no pair has (the nearest pair)");
  EXPECT_FALSE(AnsiLossesOf(page).Any());

  // A palette of its own: XBin keeps it, binary text does not, ANSI writes
  // the changed colours as 24-bit ones.
  PageGrid own;
  own.palette[4] = Orange;
  own.At(1, 1) = Cell{4, 0, 'X'};
  own.At(2, 1) = Cell{7, 4, 'Y'};
  own.At(3, 1) = Cell{7, 1, 'Z'};
  EXPECT_FALSE(OwnColorLossesOf(own, true).Any());
  const SaveLosses bin = OwnColorLossesOf(own, false);
  ASSERT_EQ(bin.count, 1u);
  // X uses the changed entry 4 in front and Y behind; Z does not use it and is not counted.
  EXPECT_EQ(bin.list[0].cells, 2u);
  const PageGrid back = ReadAnsi(AnsiScreenBytes(own));
  EXPECT_EQ(CellRgbAt(back, 1, 1) ? *CellRgbAt(back, 1, 1) : CellRgb{}, (CellRgb{Orange, {}}));
  EXPECT_EQ(CellRgbAt(back, 2, 1) ? *CellRgbAt(back, 2, 1) : CellRgb{}, (CellRgb{{}, Orange}));
  EXPECT_EQ(CellRgbAt(back, 3, 1), nullptr);
}

// A page of the VGA's colours writes what it always wrote.
TEST(TrueColorTest, APageOfTheSixteenWritesNoTrueColourCodes) {
  PageGrid page;
  // Foreground runs 0 to 15 while background runs 15 to 0, so each index appears on both sides.
  for (int c = 1; c <= 16; ++c) page.At(c, 1) = Cell{static_cast<uint8_t>(c - 1), static_cast<uint8_t>(16 - c), 'a'};
  // Every character is 'a', so a 't' could only be the final letter of a 24-bit colour code.
  EXPECT_EQ(AnsiScreenBytes(page).find('t'), std::string::npos);
  EXPECT_EQ(XBinBytes(page)[10], '\x04');
}

}  // namespace
}  // namespace tintbox::testing
