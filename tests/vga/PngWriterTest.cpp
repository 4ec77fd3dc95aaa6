// SPDX-License-Identifier: GPL-2.0-or-later
// PNG export against a reference render made from the font file.
#include "vga/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "editor/PageView.h"
#include "formats/ArtFiles.h"
#include "support/TempDir.h"
#include "vga/ConsoleFonts.h"
#include "vga/FontReference.h"

namespace tintbox {
namespace {

namespace fs = std::filesystem;
using tintbox::testing::ReadHostFile;
using tintbox::testing::TempDir;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
  }
};

Picture Decode(const std::string& png) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return Picture{};
  return picture;
}


class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearPage(); }
  void TearDown() override { ClearPage(); }
  TempDir temp{"png"};
  const fs::path& dir = temp.path();
};

TEST_F(PngWriterTest, APageIsItsRowsToTheLastUsedOneDrawnFromTheFont) {
  // Rows 1..5 used: text, box lines that join in the 9th column, every colour.
  const char* line = "\xDA\xC4\xC4\xBF TINTBOX \xB0\xB1\xB2\xDB \x03\x0E";
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 80; ++column)
      SetCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), static_cast<uint8_t>((column + row) % 16),
              static_cast<uint8_t>(row * 3 % 8), static_cast<uint8_t>(line[(column - 1) % 19]));
  SetCell(80, 5, 7, 1, ' ');  // a space on Blue is used; row 6 on is blank
  fs::path file = dir / "PAGE.PNG";
  ASSERT_EQ(WritePagePng(Page, file.string()), FileFault::None);
  Picture picture = Decode(ReadHostFile(file));
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 5 * 16);
  std::vector<uint16_t> cells(5 * 80);
  for (int row = 1; row <= 5; ++row)
    for (int column = 1; column <= 80; ++column) {
      const Cell& c = Page(column, row);
      cells[(row - 1) * 80 + column - 1] = static_cast<uint16_t>((c.back << 4 | c.fore) << 8 | c.character);
    }
  int differences = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y) != testing::ReferencePixel(cells.data(), x, y, true) && differences++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
  EXPECT_EQ(differences, 0);
}

// A record that asks for 8-pixel letter spacing gets cells of the glyph's 8
// columns, without the 9th; one that asks for 9, or says nothing, the VGA's 9.
TEST_F(PngWriterTest, TheRecordsLetterSpacingGivesTheCellsWidth) {
  const char* line = "\xDA\xC4\xBF TINT \xB0\xDB\xC3\xC5";
  for (int column = 1; column <= 80; ++column)
    SetCell(static_cast<uint8_t>(column), 1, static_cast<uint8_t>(column % 16), static_cast<uint8_t>(column % 8),
            static_cast<uint8_t>(line[(column - 1) % 14]));
  std::vector<uint16_t> cells(80);
  for (int column = 1; column <= 80; ++column) cells[static_cast<size_t>(column - 1)] = PageCellWord(Page(column, 1));
  struct Case {
    SauceLetterSpacing spacing;
    bool hasRecord;
    int cellWidth;
  } cases[] = {
      {SauceLetterSpacing::EightPixels, true, 8},
      {SauceLetterSpacing::NinePixels, true, 9},
      {SauceLetterSpacing::None, true, 9},
      {SauceLetterSpacing::None, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cellWidth);
    Page.sauce.reset();
    if (c.hasRecord) {
      Page.sauce = SauceRecord::Blank();
      SetLetterSpacing(*Page.sauce, c.spacing);
    }
    const Picture picture = Decode(PagePng(Page));
    ASSERT_EQ(picture.width, 80 * c.cellWidth);
    ASSERT_EQ(picture.height, 16);
    int differences = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        // The same pixel of the glyph in a cell of the VGA's 9 columns.
        const int nine = x / c.cellWidth * 9 + x % c.cellWidth;
        if (picture.At(x, y) != testing::ReferencePixel(cells.data(), nine, y, true) && differences++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y;
      }
    EXPECT_EQ(differences, 0);
  }
}

// An XBin's own font is drawn in place of the VGA's, in cells as tall as its
// rows; a font of 512 characters gives a foreground of 8..15 the second 256.
TEST_F(PngWriterTest, AFilesOwnFontIsDrawnInCellsOfItsRows) {
  const uint8_t stripes[2] = {0xF0, 0x0F};
  for (int rows : {16, 14, 8, 5, 32})
    for (size_t characters : {256u, 512u}) {
      SCOPED_TRACE(::testing::Message() << rows << " rows, " << characters << " characters");
      ClearPage();
      const size_t height = static_cast<size_t>(rows);
      Page.font.height = static_cast<uint8_t>(rows);
      Page.font.glyphs.assign(characters * height, '\0');
      for (size_t i = 0; i < 256 * height; ++i) Page.font.glyphs[i] = static_cast<char>(stripes[i % height % 2]);
      if (characters == 512) std::fill(Page.font.glyphs.begin() + 256 * rows, Page.font.glyphs.end(), '\xff');
      SetCell(1, 1, 4, 1, 'A');   // Red on Blue
      SetCell(2, 1, 12, 1, 'A');  // Lightred: the second 256 of a big font
      SetCell(1, 2, 4, 1, 'A');   // a second row, below the first
      const Picture picture = Decode(PagePng(Page));
      ASSERT_EQ(picture.width, 720);
      ASSERT_EQ(picture.height, 2 * rows);
      for (int column = 0; column < 2; ++column) {
        const bool allLit = column == 1 && characters == 512;
        const uint32_t fore = column == 0 ? 0xAA0000 : 0xFF5555, back = 0x0000AA;
        for (int y = 0; y < 2 * rows; ++y) {
          if (column == 1 && y >= rows) break;
          for (int x = 0; x < 9; ++x) {
            const bool lit = x < 8 && (allLit || (stripes[y % rows % 2] >> (7 - x) & 1));
            ASSERT_EQ(picture.At(column * 9 + x, y), lit ? fore : back) << column << ": " << x << "," << y;
          }
        }
      }
    }
  // A font whose glyphs do not fill 256 or 512 characters of its rows is
  // not drawn: the VGA's 'A' is, in its 16 rows.
  ClearPage();
  Page.font = PageFont{8, std::string(300 * 8, '\xff')};
  SetCell(1, 1, 4, 1, 'A');
  const Picture vga = Decode(PagePng(Page));
  EXPECT_EQ(vga.height, 16);
  EXPECT_EQ(vga.At(0, 0), 0x0000AAu);
}

// A record that names "IBM EGA" or "IBM VGA50" gets cells of 14 or 8 rows,
// drawn from console-data's fonts of that height.
TEST_F(PngWriterTest, ARecordsFontOf14Or8RowsGivesCellsOfThatHeight) {
  for (auto [name, rows] : {std::pair{"IBM EGA", 14}, std::pair{"IBM VGA50 850", 8}, std::pair{"IBM VGA 850", 16}}) {
    SCOPED_TRACE(name);
    ClearPage();
    Page.sauce = SauceRecord::Blank();
    SetSauceText(Page.sauce->fontName, name);
    const char* text = "\xC9\xCD TINT\x9B\xAF\xB1\xDB";
    for (int column = 1; column <= 11; ++column) SetCell(static_cast<uint8_t>(column), 1, 14, 1, text[column - 1]);
    std::vector<uint8_t> font;
    ASSERT_TRUE(ReadNamedFont(*ConsoleFontNamed(name), font));
    const Picture picture = Decode(PagePng(Page));
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, rows);
    int differences = 0;
    for (int column = 0; column < 11; ++column)
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 8; ++x) {
          const uint8_t bits = font[static_cast<size_t>(static_cast<uint8_t>(text[column]) * rows + y)];
          const uint32_t expected = bits >> (7 - x) & 1 ? 0xFFFF55 : 0x0000AA;
          if (picture.At(column * 9 + x, y) != expected && differences++ < 5)
            ADD_FAILURE() << "cell " << column << " pixel " << x << "," << y;
        }
    EXPECT_EQ(differences, 0);
  }
}

TEST_F(PngWriterTest, ABlankPageIsOneBlackRow) {
  Picture picture = Decode(PagePng(Page));
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 16);
  for (size_t i = 0; i < picture.rgb.size(); ++i) ASSERT_EQ(picture.rgb[i], 0) << i;
}

TEST_F(PngWriterTest, AFailedWriteIsReportedAndLeavesWhatWasThere) {
  SetCell(1, 1, 15, 4, 'X');
  EXPECT_EQ(WritePagePng(Page, (dir / "NO" / "SUCH" / "DIR.PNG").string()), FileFault::NoDirectory);
  fs::create_directories(dir / "ART");
  EXPECT_EQ(WritePagePng(Page, (dir / "ART").string()), FileFault::IsDirectory);
  EXPECT_TRUE(fs::is_directory(dir / "ART"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
}

// The page's rows as video words, made here from the cells.
std::vector<uint16_t> CellsOf(const PageGrid& page, int rows) {
  std::vector<uint16_t> cells(static_cast<size_t>(rows) * 80);
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= 80; ++column) {
      const Cell& c = page.At(column, row);
      cells[(row - 1) * 80 + column - 1] = static_cast<uint16_t>((c.back << 4 | c.fore) << 8 | c.character);
    }
  return cells;
}

int CountDifferences(const Picture& picture, const std::vector<uint16_t>& cells, bool bright) {
  int differences = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      differences += picture.At(x, y) != testing::ReferencePixel(cells.data(), x, y, true, bright);
  return differences;
}

TEST_F(PngWriterTest, ConvertWritesEveryRowOfATallPageAsAPicture) {
  // 30 rows of heart code, colour codes among them; the last row used is 30.
  std::string heart;
  for (int row = 1; row <= 30; ++row) heart += "\x03" + std::string(1, "0123456789AB"[row % 12]) + "ROW " + std::to_string(row) + "\r\n";
  fs::path in = dir / "TALL.HTC", out = dir / "tall.png";
  std::ofstream(in, std::ios::binary) << heart;
  ASSERT_EQ(ConvertFiles(in.string(), out.string()), 0);
  PageGrid page;
  std::vector<std::string> notices;
  std::string reason;
  ASSERT_TRUE(ReadArtIntoPage(in.string(), heart, page, notices, reason)) << reason;
  Picture picture = Decode(ReadHostFile(out));
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 30 * 16);
  EXPECT_EQ(CountDifferences(picture, CellsOf(page, 30), false), 0);
}

TEST_F(PngWriterTest, BrightBackgroundsShowBrightBlinkingOnesDark) {
  for (bool bright : {false, true}) {
    PageGrid page;
    SetPageHeight(page, MinPageHeight);
    page.brightBackgrounds = bright;
    for (int column = 1; column <= 80; ++column) page.At(column, 1) = Cell{14, static_cast<uint8_t>(8 + column % 8), 'B'};
    Picture picture = Decode(PagePng(page));
    ASSERT_EQ(picture.height, 16);
    EXPECT_EQ(CountDifferences(picture, CellsOf(page, 1), bright), 0) << bright;
    // The top-left pixel of a B is background: Lightblue when bright, Blue when it blinks.
    uint32_t blue = bright ? 0x5555FF : 0x0000AA;
    EXPECT_EQ(picture.At(0 * 9 + 0, 0) == blue, true) << std::hex << picture.At(0, 0);
  }
}

// A full block (0xDB) shows its foreground in every pixel of its 8 columns,
// a space its background.
TEST_F(PngWriterTest, OwnColoursAndAFilesPaletteAreDrawnExactly) {
  PageGrid page;
  page.At(1, 1) = Cell{6, 0, 0xDB};
  SetCellRgb(page, 1, 1, CellRgb{RgbColor{200, 100, 10}, {}});
  page.At(2, 1) = Cell{7, 1, ' '};
  SetCellRgb(page, 2, 1, CellRgb{{}, RgbColor{1, 2, 3}});
  page.palette[4] = RgbColor{0x12, 0x34, 0x56};
  page.At(3, 1) = Cell{4, 0, 0xDB};
  page.At(4, 1) = Cell{4, 0, ' '};  // the palette's colour 4 as a foreground does not show
  const Picture picture = Decode(PagePng(page));
  ASSERT_EQ(picture.width, 80 * 9);
  EXPECT_EQ(picture.At(4, 8), 0xC8640Au);
  EXPECT_EQ(picture.At(9 + 4, 8), 0x010203u);
  EXPECT_EQ(picture.At(18 + 4, 8), 0x123456u);
  EXPECT_EQ(picture.At(27 + 4, 8), 0x000000u);
  EXPECT_EQ(picture.At(36 + 4, 8), 0x000000u);
}

// The picture as the renderer draws it whole, each cell's own colours and a
// file's palette as the screen shows them: what a PNG of the page shows.
std::vector<Pixel> WholePicture(const PageGrid& page) {
  const std::vector<uint16_t> cells = PageCells(page);
  const int rows = static_cast<int>(cells.size()) / page.width;
  OwnColorMap own;
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= page.width; ++column) {
      const CellRgb rgb = ShownColorsOf(page, column, row);
      const uint32_t i = static_cast<uint32_t>((row - 1) * page.width + column - 1);
      if (rgb.fore || rgb.back) own.emplace(i, OwnColors{cells[i], rgb.fore, rgb.back});
    }
  std::vector<Pixel> pixels(static_cast<size_t>(page.width) * CellWidth * static_cast<size_t>(rows) * CellHeight);
  RenderCells(cells.data(), page.width, rows, page.brightBackgrounds, pixels.data(), page.width * CellWidth, own);
  return pixels;
}

int CountDifferences(const Picture& picture, const std::vector<Pixel>& pixels) {
  int differences = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      differences += picture.At(x, y) != (pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFFu);
  return differences;
}

// The colour type and bit depth the PNG's header gives.
struct PngKind {
  int colorType, bitDepth;
  bool operator==(const PngKind&) const = default;
};
PngKind KindOf(const std::string& png) {
  if (png.size() < 26) return {-1, -1};
  return {static_cast<uint8_t>(png[25]), static_cast<uint8_t>(png[24])};
}
constexpr int Palette = 3, Rgb = 2;

// Every kind of page's picture: its colours in a palette of the fewest bits
// they need (the VGA's 16 in 4), more than 256 of them in RGB; every pixel as
// the renderer draws the page whole.
TEST_F(PngWriterTest, APictureHoldsItsColoursInTheFewestBitsAndShowsEveryPixel) {
  auto text = [](PageGrid& page, int rows, int colors) {
    if (rows > page.height) SetPageHeight(page, rows);
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= page.width; ++column)
        page.At(column, row) = colors == 2   ? Cell{7, 0, static_cast<uint8_t>("Art "[column % 4])}
                               : colors == 3 ? (column % 2 ? Cell{15, 1, 'A'} : Cell{4, 2, 0xDB})  // green unseen
                                             : Cell{static_cast<uint8_t>((column + row) % 16),
                                                    static_cast<uint8_t>(row % 16),
                                                    static_cast<uint8_t>("Art \xB0\xB1\xB2\xDB\xC4\xDA\xDF"[column % 11])};
  };
  auto ownColors = [](PageGrid& page, int count) {
    for (int i = 0; i < count; ++i) {
      const int column = i % page.width + 1, row = i / page.width + 1;
      page.At(column, row) = Cell{7, 0, ' '};
      SetCellRgb(page, column, row, CellRgb{{}, RgbColor{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 99}});
    }
  };
  struct Case {
    const char* what;
    std::function<void(PageGrid&)> make;
    PngKind kind;
  } cases[] = {
      {"a blank page: black alone", [](PageGrid&) {}, {Palette, 1}},
      {"grey text on black", [&](PageGrid& page) { text(page, 3, 2); }, {Palette, 1}},
      {"blocks and spaces in three colours", [&](PageGrid& page) { text(page, 2, 3); }, {Palette, 2}},
      {"the 16 colours, blinking", [&](PageGrid& page) { text(page, 30, 16); }, {Palette, 4}},
      {"the 16 colours, bright backgrounds",
       [&](PageGrid& page) {
         text(page, 30, 16);
         page.brightBackgrounds = true;
         page.At(5, 5).back = 12;
       },
       {Palette, 4}},
      {"an odd number of pixels a line (81 columns)",
       [&](PageGrid& page) {
         SetPageWidth(page, 81);
         text(page, 4, 16);
       },
       {Palette, 4}},
      {"a file's palette: still 16 colours",
       [&](PageGrid& page) {
         text(page, 5, 16);
         page.palette[4] = RgbColor{0x12, 0x34, 0x56};
       },
       {Palette, 4}},
      {"a file's palette and a cell's own colour",
       [&](PageGrid& page) {
         text(page, 5, 16);
         page.palette[4] = RgbColor{0x12, 0x34, 0x56};
         SetCellRgb(page, 3, 3, CellRgb{RgbColor{1, 2, 3}, RgbColor{4, 5, 6}});
       },
       {Palette, 8}},
      {"200 cells of their own colours", [&](PageGrid& page) { ownColors(page, 200); }, {Palette, 8}},
      {"255 own colours and black", [&](PageGrid& page) { ownColors(page, 255); }, {Palette, 8}},
      {"300 own colours", [&](PageGrid& page) { ownColors(page, 300); }, {Rgb, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageGrid page;
    c.make(page);
    const std::string png = PagePng(page);
    EXPECT_EQ(KindOf(png), c.kind) << KindOf(png).colorType << " " << KindOf(png).bitDepth;
    const Picture picture = Decode(png);
    ASSERT_EQ(picture.width, page.width * 9);
    ASSERT_EQ(picture.height, LastUsedRow(page, false) * 16);
    EXPECT_EQ(CountDifferences(picture, WholePicture(page)), 0);
  }
}

// A tall page goes out in pieces as it is drawn, none of them the whole.
TEST_F(PngWriterTest, ATallPageGoesOutInPiecesAsItIsDrawn) {
  PageGrid page;
  SetPageHeight(page, 1200);
  uint32_t seed = 7;
  for (int row = 1; row <= page.height; ++row)
    for (int column = 1; column <= 80; ++column) {
      seed = seed * 1103515245u + 12345u;
      page.At(column, row) = Cell{static_cast<uint8_t>(seed >> 16 & 15), static_cast<uint8_t>(seed >> 20 & 7),
                                  static_cast<uint8_t>(seed >> 24)};
    }
  std::string png;
  size_t pieces = 0, largest = 0;
  ASSERT_TRUE(StreamPagePng(page, [&](std::string_view piece) {
    ++pieces;
    largest = std::max(largest, piece.size());
    png.append(piece);
    return true;
  }));
  EXPECT_GT(png.size(), size_t{150'000});
  EXPECT_LE(largest, size_t{65'536});
  EXPECT_GT(pieces, png.size() / 65'536);
  const Picture picture = Decode(png);
  ASSERT_EQ(picture.height, 1200 * 16);
  EXPECT_EQ(CountDifferences(picture, WholePicture(page)), 0);
  // A piece refused stops the picture.
  size_t taken = 0;
  EXPECT_FALSE(StreamPagePng(page, [&](std::string_view) { return ++taken < 3; }));
  EXPECT_EQ(taken, 3u);
}

}  // namespace
}  // namespace tintbox
