// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/FontReference.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "console/Colors.h"

namespace tintbox::testing {

namespace {

std::vector<FontFileGlyph> ReadFontFile() {
  std::vector<uint8_t> bytes;
  gzFile file = gzopen(TINTBOX_VGA_FONT, "rb");  // reads a plain file as well
  if (file == nullptr) return {};
  uint8_t buffer[4096];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  gzclose(file);
  size_t header;
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04 && bytes[3] == 16) {
    header = 4;  // PSF 1
  } else if (bytes.size() >= 32 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A && bytes[3] == 0x86) {
    header = bytes[8] | bytes[9] << 8;  // PSF 2
  } else {
    return {};
  }
  if (bytes.size() < header + 256 * 16) return {};
  std::vector<FontFileGlyph> glyphs(256);
  for (int ch = 0; ch < 256; ++ch)
    for (int line = 0; line < 16; ++line) glyphs[ch][line] = bytes[header + ch * 16 + line];
  return glyphs;
}

}  // namespace

const std::vector<FontFileGlyph>& FontFileGlyphs() {
  static const std::vector<FontFileGlyph> glyphs = ReadFontFile();
  EXPECT_EQ(glyphs.size(), 256u) << "cannot read the font file " << TINTBOX_VGA_FONT;
  return glyphs;
}

uint32_t ReferencePixel(const uint16_t* cells, int x, int y, bool blinkShown, bool brightBackgrounds) {
  const auto& glyphs = FontFileGlyphs();
  uint16_t word = cells[(y / 16) * 80 + x / 9];
  int ch = word & 0xFF;
  int attr = word >> 8;
  int column = x % 9;
  int line = y % 16;
  bool lit;
  if (column < 8) {
    lit = (glyphs[ch][line] >> (7 - column)) & 1;
  } else {
    // Only the box-drawing and block characters C0..DF carry on into the 9th column.
    lit = ch >= 0xC0 && ch <= 0xDF && (glyphs[ch][line] & 1);
  }
  bool blinkingOff = !brightBackgrounds && (attr & 0x80) && !blinkShown;
  int back = brightBackgrounds ? attr >> 4 : (attr >> 4) & 0x07;
  RgbColor c = VgaPalette[lit && !blinkingOff ? attr & 0x0F : back];
  return static_cast<uint32_t>(c.red) << 16 | c.green << 8 | c.blue;
}

}  // namespace tintbox::testing
