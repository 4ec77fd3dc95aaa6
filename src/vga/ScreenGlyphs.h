// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a screen's cells are drawn where the page has a look of its own (see
// console PageLook): every cell is as tall as the page's font has rows and
// 8 or 9 pixels wide as its letter spacing says; the page's cells are drawn
// in its font, the program's own text in the VGA's font of that height.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/ConsoleDevice.h"
#include "vga/PageGlyphs.h"
#include "vga/VgaRenderer.h"

namespace tintbox {

class ScreenGlyphs {
 public:
  // The VGA's: 9x16 cells, its font everywhere.
  ScreenGlyphs() = default;
  explicit ScreenGlyphs(const PageLook& look);
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return page_.Rows(); }
  int PictureWidth() const { return ScreenColumns * cellWidth_; }
  int PictureHeight() const { return ScreenRows * CellHeight(); }
  // Whether the page's own font is drawn.
  bool OwnFont() const { return page_.Own(); }
  // The glyph of a cell's word: the page's font for a cell of the page.
  const uint8_t* GlyphOf(uint16_t word, bool pageCell) const;

 private:
  PageGlyphs page_;
  std::vector<uint8_t> text_;  // the program's own text in cells of another height than 16
  int cellWidth_ = tintbox::CellWidth;
};

}  // namespace tintbox
