// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/ConsoleFonts.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "document/Page.h"
#include "vga/PageGlyphs.h"
#include "vga/VgaFont.h"

namespace tintbox {
namespace {

namespace fs = std::filesystem;

// 256 glyphs of the given rows, glyph i's rows all i, or all i ^ mark.
std::string GlyphBytes(int rows, uint8_t mark = 0) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += std::string(static_cast<size_t>(rows), static_cast<char>(i ^ mark));
  return bytes;
}

std::string Psf1(int rows, uint8_t mark = 0) {
  return std::string("\x36\x04\x00", 3) + static_cast<char>(rows) + GlyphBytes(rows, mark);
}

std::string Psf2(int rows, int width) {
  std::string h("\x72\xb5\x4a\x86", 4);
  for (uint32_t v : {0u, 32u, 0u, 256u, static_cast<uint32_t>(rows * ((width + 7) / 8)),
                     static_cast<uint32_t>(rows), static_cast<uint32_t>(width)})
    for (int i = 0; i < 4; ++i) h += static_cast<char>(v >> (8 * i) & 0xFF);
  return h + GlyphBytes(rows);
}

void WriteFont(const std::string& path, const std::string& bytes, bool gzipped) {
  if (!gzipped) {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  gzFile out = gzopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(out);
}

class ConsoleFontsTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir); }
  const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("tintbox-psf-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
};

TEST_F(ConsoleFontsTest, PsfFontsAreReadGzippedOrNotAtTheRowsAsked) {
  struct Case {
    const char* name;
    std::string bytes;
    bool gzipped;
    int rows;
    bool read;
  } cases[] = {
      {"version 1", Psf1(16), false, 16, true},
      {"version 1, gzipped", Psf1(16), true, 16, true},
      {"version 2, gzipped", Psf2(16, 8), true, 16, true},
      {"8 rows", Psf1(8), false, 8, true},
      {"14 rows, version 2", Psf2(14, 8), true, 14, true},
      {"8 rows where 14 are asked", Psf1(8), false, 14, false},
      {"9 pixels wide", Psf2(16, 9), false, 16, false},
      {"cut short", Psf1(16).substr(0, 1000), false, 16, false},
      {"no font", std::string(5000, 'x'), false, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "font.psf").string();
    WriteFont(path, c.bytes, c.gzipped);
    std::vector<uint8_t> glyphs;
    ASSERT_EQ(ReadConsoleFont(path, c.rows, glyphs), c.read);
    if (!c.read) continue;
    ASSERT_EQ(glyphs.size(), 256u * static_cast<size_t>(c.rows));
    EXPECT_EQ(glyphs[0x41 * c.rows], 0x41);
    EXPECT_EQ(glyphs.back(), 0xFF);
  }
  std::vector<uint8_t> glyphs;
  EXPECT_FALSE(ReadConsoleFont((dir / "missing.psf").string(), 16, glyphs));
}

TEST_F(ConsoleFontsTest, RecordNamesGiveTheRowsAndCodePageInAnyCase) {
  struct Case {
    std::string name;
    std::optional<NamedConsoleFont> font;
    const char* file;
  } cases[] = {
      {std::string("IBM VGA 850\0\0\0", 14), NamedConsoleFont{16, 850}, "cp850-8x16.psf.gz"},
      {"ibm vga 866", NamedConsoleFont{16, 866}, "cp866-8x16.psf.gz"},
      {"IBM VGA50", NamedConsoleFont{8, 437}, "cp865-8x8.psf.gz"},
      {"IBM VGA50 850", NamedConsoleFont{8, 850}, "cp850-8x8.psf.gz"},
      {"IBM EGA", NamedConsoleFont{14, 437}, "cp865-8x14.psf.gz"},
      {"IBM EGA 857   ", NamedConsoleFont{14, 857}, "cp857-8x14.psf.gz"},
      {"IBM EGA43 865", NamedConsoleFont{8, 865}, "cp865-8x8.psf.gz"},
      {"IBM VGA 437", NamedConsoleFont{16, 437}, nullptr},
      {"IBM VGA 852", std::nullopt, nullptr},
      {"IBM VGA50850", std::nullopt, nullptr},
      {"Amiga Topaz 1", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<NamedConsoleFont> font = ConsoleFontNamed(c.name);
    ASSERT_EQ(font, c.font);
    if (c.file != nullptr) {
      EXPECT_EQ(ConsoleFontFile(*font), c.file);
    }
  }
  EXPECT_TRUE(IsVgaFontName("IBM VGA"));
  EXPECT_TRUE(IsVgaFontName("IBM VGA 437"));
  EXPECT_TRUE(IsVgaFontName(std::string(22, '\0')));
  EXPECT_FALSE(IsVgaFontName("IBM VGA50"));
  EXPECT_FALSE(IsVgaFontName("Amiga Topaz 1"));
}

// Code page 437 in 8 or 14 rows: code page 865's font, but for the cent and
// yen signs and the right guillemet, which are where code page 850's font
// has them.
TEST_F(ConsoleFontsTest, CodePage437OfOtherRowsIs865sWithThreeGlyphsOf850s) {
  for (int rows : {8, 14}) {
    SCOPED_TRACE(rows);
    const NamedConsoleFont font{rows, 437};
    WriteFont((dir / ("cp865-8x" + std::to_string(rows) + ".psf.gz")).string(), Psf1(rows), true);
    std::vector<uint8_t> glyphs;
    EXPECT_FALSE(ReadNamedFont(font, glyphs, dir.string())) << "without code page 850's font";
    WriteFont((dir / ("cp850-8x" + std::to_string(rows) + ".psf.gz")).string(), Psf1(rows, 0x80), true);
    ASSERT_TRUE(ReadNamedFont(font, glyphs, dir.string()));
    ASSERT_EQ(glyphs.size(), 256u * static_cast<size_t>(rows));
    auto glyph = [&](int character) { return glyphs[static_cast<size_t>(character * rows + rows - 1)]; };
    EXPECT_EQ(glyph(0x9B), 0xBD ^ 0x80);
    EXPECT_EQ(glyph(0x9D), 0xBE ^ 0x80);
    EXPECT_EQ(glyph(0xAF), 0xAF ^ 0x80);
    for (int c : {0x00, 0x41, 0x9A, 0x9C, 0x9E, 0xAE, 0xB0, 0xBD, 0xFF}) EXPECT_EQ(glyph(c), c) << c;
    // Another code page is its own file alone.
    ASSERT_TRUE(ReadNamedFont(NamedConsoleFont{rows, 865}, glyphs, dir.string()));
    EXPECT_EQ(glyph(0x9B), 0x9B);
  }
}

// A page whose record names "IBM VGA 850" is drawn in console-data's cp850
// font: its 0x9B is a slashed o, the VGA's a cent sign. "IBM EGA" and "IBM
// VGA50" give glyphs of 14 and 8 rows, the VGA's own name the VGA's font.
TEST_F(ConsoleFontsTest, APageOfARecordThatNamesAFontIsDrawnInIt) {
  std::vector<uint8_t> cp850;
  ASSERT_TRUE(ReadConsoleFont(std::string(ConsoleFontFolder) + "/cp850-8x16.psf.gz", 16, cp850));
  const uint8_t* slashedO = cp850.data() + 0x9B * 16;
  ASSERT_FALSE(std::equal(slashedO, slashedO + 16, VgaFont[0x9B].begin()));
  PageGrid page;
  page.sauce = SauceRecord::Blank();
  SetSauceText(page.sauce->fontName, "IBM VGA 850");
  const PageGlyphs glyphs(page);
  ASSERT_TRUE(glyphs.Own());
  EXPECT_EQ(glyphs.Rows(), 16);
  EXPECT_TRUE(std::equal(slashedO, slashedO + 16, glyphs.At(glyphs.IndexOf(Cell{7, 0, 0x9B}))));
  for (auto [name, rows] : {std::pair{"IBM EGA", 14}, std::pair{"IBM VGA50 865", 8}, std::pair{"IBM EGA43", 8}}) {
    SCOPED_TRACE(name);
    SetSauceText(page.sauce->fontName, name);
    const PageGlyphs other(page);
    EXPECT_TRUE(other.Own());
    EXPECT_EQ(other.Rows(), rows);
  }
  SetSauceText(page.sauce->fontName, "IBM VGA");
  EXPECT_FALSE(PageGlyphs(page).Own());
  EXPECT_EQ(PageGlyphs(page).At(0x9B), VgaFont[0x9B].data());
  // No file of code page 866 in 8 rows: the VGA's font.
  SetSauceText(page.sauce->fontName, "IBM VGA50 866");
  EXPECT_FALSE(PageGlyphs(page).Own());
  EXPECT_EQ(PageGlyphs(page).Rows(), 16);
}

}  // namespace
}  // namespace tintbox
