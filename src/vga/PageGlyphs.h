// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The glyphs a page's picture is drawn with: the font its file brought when
// it has the VGA's 16 rows, else the console font its record names (when
// there is one, see vga/ConsoleFonts), else the VGA's own.
#include <cstddef>
#include <vector>

#include "document/Page.h"
#include "vga/VgaRenderer.h"

namespace tintbox {

class PageGlyphs {
 public:
  explicit PageGlyphs(const PageGrid& page);
  // Whether the page's own font is drawn.
  bool Own() const { return !glyphs_.empty(); }
  // How many glyphs there are: 256, or 512 for a font of 512 characters.
  size_t Count() const;
  // The glyph a cell shows, by its number: in a font of 512 characters a
  // foreground of 8..15 takes its character from the second 256.
  size_t IndexOf(const Cell& cell) const;
  const GlyphRows& At(size_t index) const;

 private:
  std::vector<GlyphRows> glyphs_;  // empty: the VGA's
};

// Whether a page's own font (if it has one) can be drawn in a picture.
bool CanDrawPageFont(const PageGrid& page);
// The console font the page's record names (for a page without a font of
// its own), or nullptr.
struct NamedConsoleFont;
const NamedConsoleFont* RecordsConsoleFont(const PageGrid& page);

}  // namespace tintbox
