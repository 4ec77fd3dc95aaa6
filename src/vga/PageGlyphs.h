// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The glyphs a page's picture is drawn with: the font its file brought
// (8 pixels wide, 1 to 32 rows), else the console font its record names
// (when console-data has it, see vga/ConsoleFonts), else the VGA's own; and
// the width of its cells, as the record's letter spacing asks.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/Page.h"
#include "vga/VgaFont.h"

namespace tintbox {

class PageGlyphs {
 public:
  // The VGA's.
  PageGlyphs() = default;
  explicit PageGlyphs(const PageGrid& page);
  // From a file's own font (none: glyphs empty) and a record's font name.
  PageGlyphs(const PageFont& font, std::string_view recordFontName);
  // Whether the page's own font is drawn.
  bool Own() const { return !glyphs_.empty(); }
  // The rows of each glyph (the VGA's 16 for its own).
  int Rows() const { return rows_; }
  // How many glyphs there are: 256, or 512 for a font of 512 characters.
  size_t Count() const;
  // The glyph a cell shows, by its number: in a font of 512 characters a
  // foreground of 8..15 takes its character from the second 256.
  size_t IndexOf(const Cell& cell) const { return IndexOf(cell.character, cell.fore); }
  size_t IndexOf(uint8_t character, uint8_t fore) const;
  // A glyph's rows, the leftmost pixel in the high bit.
  const uint8_t* At(size_t index) const;

 private:
  std::vector<uint8_t> glyphs_;  // empty: the VGA's
  int rows_ = GlyphHeight;
};

// Whether a file's own font (if it has one) can be drawn.
bool CanDrawPageFont(const PageFont& font);
// The font name of a page's record, as the record holds it (empty: none).
std::string_view RecordsFontName(const PageGrid& page);

}  // namespace tintbox
