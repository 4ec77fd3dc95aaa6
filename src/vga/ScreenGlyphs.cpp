// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/ScreenGlyphs.h"

#include "vga/ConsoleFonts.h"
#include "vga/VgaFont.h"

namespace tintbox {

namespace {

constexpr size_t Characters = 256;

// The VGA's own font in glyphs of other rows: the PC's font of that height
// where console-data has it (8 and 14 rows), else the VGA's rows spread
// over them.
std::vector<uint8_t> TextFontOfRows(int rows) {
  std::vector<uint8_t> glyphs;
  if (ReadNamedFont(NamedConsoleFont{rows, 437}, glyphs)) return glyphs;
  glyphs.resize(Characters * static_cast<size_t>(rows));
  for (size_t ch = 0; ch < Characters; ++ch)
    for (int line = 0; line < rows; ++line)
      glyphs[ch * static_cast<size_t>(rows) + static_cast<size_t>(line)] = VgaFont[ch][line * GlyphHeight / rows];
  return glyphs;
}

}  // namespace

ScreenGlyphs::ScreenGlyphs(const PageLook& look)
    : page_(PageFont{look.fontRows, look.fontGlyphs}, look.fontName),
      cellWidth_(look.eightPixels ? NarrowCellWidth : tintbox::CellWidth) {
  if (page_.Rows() != GlyphHeight) text_ = TextFontOfRows(page_.Rows());
}

const uint8_t* ScreenGlyphs::GlyphOf(uint16_t word, bool pageCell) const {
  const uint8_t ch = static_cast<uint8_t>(word & 0xFF);
  if (pageCell) return page_.At(page_.IndexOf(ch, ForeOf(static_cast<uint8_t>(word >> 8))));
  if (text_.empty()) return VgaFont[ch].data();
  return text_.data() + ch * static_cast<size_t>(page_.Rows());
}

}  // namespace tintbox
