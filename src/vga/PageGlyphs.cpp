// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/PageGlyphs.h"

#include "vga/ConsoleFonts.h"
#include "vga/VgaFont.h"

namespace tintbox {

namespace {

constexpr size_t Characters = 256;
// An XBin's font is 1 to 32 rows tall.
constexpr int MostFontRows = 32;

}  // namespace

std::string_view RecordsFontName(const PageGrid& page) {
  if (!page.sauce) return {};
  return std::string_view(page.sauce->fontName.data(), page.sauce->fontName.size());
}

bool CanDrawPageFont(const PageFont& font) {
  const size_t size = font.glyphs.size();
  return font.height >= 1 && font.height <= MostFontRows &&
         (size == Characters * font.height || size == 2 * Characters * font.height);
}

PageGlyphs::PageGlyphs(const PageGrid& page) : PageGlyphs(page.font, RecordsFontName(page)) {}

PageGlyphs::PageGlyphs(const PageFont& font, std::string_view recordFontName) {
  if (!font.glyphs.empty()) {
    if (!CanDrawPageFont(font)) return;
    glyphs_.assign(font.glyphs.begin(), font.glyphs.end());
    rows_ = font.height;
    return;
  }
  // The font the record names, where console-data has it.
  if (IsVgaFontName(recordFontName)) return;
  const std::optional<NamedConsoleFont> named = ConsoleFontNamed(recordFontName);
  if (!named) return;
  if (!ReadNamedFont(*named, glyphs_)) {
    glyphs_.clear();
    return;
  }
  rows_ = named->rows;
}

size_t PageGlyphs::Count() const {
  return glyphs_.empty() ? Characters : glyphs_.size() / static_cast<size_t>(rows_);
}

size_t PageGlyphs::IndexOf(uint8_t character, uint8_t fore) const {
  const bool secondBank = Count() > Characters && (fore & 0x08) != 0;
  return character + (secondBank ? Characters : 0);
}

const uint8_t* PageGlyphs::At(size_t index) const {
  if (glyphs_.empty()) return VgaFont[index % Characters].data();
  return glyphs_.data() + index * static_cast<size_t>(rows_);
}

}  // namespace tintbox
