// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/PageGlyphs.h"

#include <algorithm>

#include "vga/ConsoleFonts.h"
#include "vga/VgaFont.h"

namespace tintbox {

namespace {

constexpr size_t Characters = 256;

}  // namespace

const NamedConsoleFont* RecordsConsoleFont(const PageGrid& page) {
  return page.sauce ? ConsoleFontNamed(std::string_view(page.sauce->fontName.data(), page.sauce->fontName.size()))
                    : nullptr;
}

bool CanDrawPageFont(const PageGrid& page) {
  const size_t size = page.font.glyphs.size();
  return page.font.height == GlyphHeight && (size == Characters * GlyphHeight || size == 2 * Characters * GlyphHeight);
}

PageGlyphs::PageGlyphs(const PageGrid& page) {
  if (page.font.glyphs.empty()) {
    // The font the record names, where console-data has it.
    if (const NamedConsoleFont* named = RecordsConsoleFont(page))
      if (!ReadConsoleFont(std::string(ConsoleFontFolder) + "/" + std::string(named->file), glyphs_)) glyphs_.clear();
    return;
  }
  if (!CanDrawPageFont(page)) return;
  glyphs_.resize(page.font.glyphs.size() / GlyphHeight);
  for (size_t i = 0; i < glyphs_.size(); ++i)
    std::copy_n(page.font.glyphs.begin() + static_cast<std::ptrdiff_t>(i * GlyphHeight), GlyphHeight,
                glyphs_[i].begin());
}

size_t PageGlyphs::Count() const { return glyphs_.empty() ? Characters : glyphs_.size(); }

size_t PageGlyphs::IndexOf(const Cell& cell) const {
  const bool secondBank = glyphs_.size() > Characters && (cell.fore & 0x08) != 0;
  return cell.character + (secondBank ? Characters : 0);
}

const GlyphRows& PageGlyphs::At(size_t index) const {
  return glyphs_.empty() ? VgaFont[index % Characters] : glyphs_[index];
}

}  // namespace tintbox
