// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Glyph tables are written in the source as the pictures they draw: one
// string per letter, rows separated by a space, "." for a transparent blank.
// EncodeGlyphs turns them into code page 437 bytes at compile time and
// records whether every letter had exactly the right shape and symbols.
#include <array>
#include <cstddef>
#include <string_view>

#include "console/Utf8.h"

namespace tintbox {

// The code page 437 code of a symbol used in the glyph tables, or -1.
constexpr int GlyphSymbolCode(char32_t symbol) {
  struct Symbol {
    char32_t unicode;
    int code;
  };
  constexpr Symbol symbols[] = {
      {U'.', 0x20},    {U'/', 0x2F},    {U'▒', 0xB1},    {U'╢', 0xB6},    {U'╖', 0xB7},    {U'║', 0xBA},
      {U'╜', 0xBD},    {U'└', 0xC0},    {U'─', 0xC4},    {U'╟', 0xC7},    {U'╨', 0xD0},    {U'╥', 0xD2},
      {U'╙', 0xD3},    {U'╓', 0xD6},    {U'╫', 0xD7},    {U'┌', 0xDA},    {U'█', 0xDB},    {U'▄', 0xDC},
      {U'▌', 0xDD},    {U'▐', 0xDE},    {U'▀', 0xDF},    {U'■', 0xFE},
  };
  for (const Symbol& s : symbols)
    if (s.unicode == symbol) return s.code;
  return -1;
}

template <size_t Height, size_t Width>
struct GlyphSet {
  std::array<std::array<char, Height * Width>, 26> glyphs{};
  bool valid = true;
};

template <size_t Height, size_t Width>
constexpr GlyphSet<Height, Width> EncodeGlyphs(const std::array<std::u8string_view, 26>& pictures) {
  GlyphSet<Height, Width> set;
  for (size_t letter = 0; letter < 26; ++letter) {
    std::u8string_view text = pictures[letter];
    size_t cell = 0, column = 0, i = 0;
    while (i < text.size()) {
      char32_t symbol = 0;
      int length = DecodeUtf8(text.data() + i, text.size() - i, symbol);
      if (length <= 0) {
        set.valid = false;
        return set;
      }
      i += static_cast<size_t>(length);
      if (symbol == U' ') {  // end of a row
        if (column != Width) set.valid = false;
        column = 0;
        continue;
      }
      int code = GlyphSymbolCode(symbol);
      if (code < 0 || cell == Height * Width || column == Width) {
        set.valid = false;
        return set;
      }
      set.glyphs[letter][cell++] = static_cast<char>(code);
      ++column;
    }
    if (cell != Height * Width || column != Width) set.valid = false;
  }
  return set;
}

// Views of the encoded glyphs, for a BlockFont.
template <size_t Height, size_t Width>
constexpr std::array<std::string_view, 26> GlyphViews(const GlyphSet<Height, Width>& set) {
  std::array<std::string_view, 26> views{};
  for (size_t letter = 0; letter < 26; ++letter)
    views[letter] = std::string_view(set.glyphs[letter].data(), Height * Width);
  return views;
}

}  // namespace tintbox
