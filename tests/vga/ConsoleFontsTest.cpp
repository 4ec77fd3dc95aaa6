// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/ConsoleFonts.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/Page.h"
#include "vga/PageGlyphs.h"
#include "vga/VgaFont.h"

namespace tintbox {
namespace {

namespace fs = std::filesystem;

// 256 glyphs of 16 rows, glyph i's rows all i.
std::string GlyphBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += std::string(16, static_cast<char>(i));
  return bytes;
}

std::string Psf1(int height) { return std::string("\x36\x04\x00", 3) + static_cast<char>(height) + GlyphBytes(); }

std::string Psf2(int height, int width) {
  std::string h("\x72\xb5\x4a\x86", 4);
  for (uint32_t v : {0u, 32u, 0u, 256u, static_cast<uint32_t>(height * ((width + 7) / 8)),
                     static_cast<uint32_t>(height), static_cast<uint32_t>(width)})
    for (int i = 0; i < 4; ++i) h += static_cast<char>(v >> (8 * i) & 0xFF);
  return h + GlyphBytes();
}

TEST(ConsoleFontsTest, PsfFontsOfSixteenRowsAreReadGzippedOrNot) {
  const fs::path dir = fs::temp_directory_path() / ("tintbox-psf-" + std::to_string(getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::string bytes;
    bool gzipped, read;
  } cases[] = {
      {"version 1", Psf1(16), false, true},
      {"version 1, gzipped", Psf1(16), true, true},
      {"version 2, gzipped", Psf2(16, 8), true, true},
      {"8 rows", Psf1(8), false, false},
      {"9 pixels wide", Psf2(16, 9), false, false},
      {"cut short", Psf1(16).substr(0, 1000), false, false},
      {"no font", std::string(5000, 'x'), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "font.psf").string();
    if (c.gzipped) {
      gzFile out = gzopen(path.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      gzwrite(out, c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
      gzclose(out);
    } else {
      std::ofstream(path, std::ios::binary) << c.bytes;
    }
    std::vector<GlyphRows> glyphs;
    ASSERT_EQ(ReadConsoleFont(path, glyphs), c.read);
    if (!c.read) continue;
    ASSERT_EQ(glyphs.size(), 256u);
    EXPECT_EQ(glyphs[0x41][0], 0x41);
    EXPECT_EQ(glyphs[0xFF][15], 0xFF);
  }
  std::vector<GlyphRows> glyphs;
  EXPECT_FALSE(ReadConsoleFont((dir / "missing.psf").string(), glyphs));
  fs::remove_all(dir);
}

TEST(ConsoleFontsTest, RecordNamesMapToTheirFontsInAnyCase) {
  EXPECT_EQ(ConsoleFontNamed(std::string("IBM VGA 850\0\0\0", 14))->file, "cp850-8x16.psf.gz");
  EXPECT_EQ(ConsoleFontNamed("ibm vga 866")->file, "cp866-8x16.psf.gz");
  EXPECT_EQ(ConsoleFontNamed("IBM VGA50 850"), nullptr);  // 8 rows: not drawn
  EXPECT_EQ(ConsoleFontNamed("IBM VGA"), nullptr);        // the VGA's own
  EXPECT_TRUE(IsVgaFontName("IBM VGA"));
  EXPECT_TRUE(IsVgaFontName(std::string(22, '\0')));
  EXPECT_FALSE(IsVgaFontName("Amiga Topaz 1"));
}

// A page whose record names "IBM VGA 850" is drawn in console-data's cp850
// font: its 0x9B is a slashed o, the VGA's a cent sign.
TEST(ConsoleFontsTest, APageOfARecordThatNamesAFontIsDrawnInIt) {
  std::vector<GlyphRows> cp850;
  ASSERT_TRUE(ReadConsoleFont(std::string(ConsoleFontFolder) + "/cp850-8x16.psf.gz", cp850));
  ASSERT_NE(cp850[0x9B], VgaFont[0x9B]);
  PageGrid page;
  page.sauce = SauceRecord::Blank();
  SetSauceText(page.sauce->fontName, "IBM VGA 850");
  const PageGlyphs glyphs(page);
  ASSERT_TRUE(glyphs.Own());
  EXPECT_EQ(glyphs.At(glyphs.IndexOf(Cell{7, 0, 0x9B})), cp850[0x9B]);
  SetSauceText(page.sauce->fontName, "IBM VGA");
  EXPECT_FALSE(PageGlyphs(page).Own());
  EXPECT_EQ(PageGlyphs(page).At(0x9B), VgaFont[0x9B]);
}

}  // namespace
}  // namespace tintbox
