// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Placing the letters of a TheDraw font: which characters and colours a
// glyph puts where, the outline styles that draw outline fonts, and a line
// of text laid out letter after letter.
#include <cstdint>
#include <string_view>

#include "console/Colors.h"
#include "formats/TheDrawFont.h"

namespace tintbox {

// Outline fonts hold letters that stand for the pieces of an outline ("A" a
// top edge, "E" a top-left corner, ...); a style says which line or block
// characters draw them. Styles 1..16 are the mixes of single and double
// lines (each of the four edges single or double), 17..19 half and full
// blocks.
constexpr int OutlineStyles = 19;
constexpr int FirstOutlineStyle = 1;
// The character that draws a byte of an outline glyph in a style: the
// style's piece for "A".."N", a blank for "O".."Q", the byte itself otherwise.
uint8_t OutlineCharacter(int style, uint8_t byte);

// What a glyph puts in one cell of the page, relative to its top-left cell.
struct LetterCell {
  int column;  // 0-based, within the glyph's box
  int row;
  uint8_t character;
  uint8_t fore;
  uint8_t back;
};

// How the letters are drawn: the outline style for outline fonts, and the
// colours block and outline fonts are drawn in. Colour fonts have their own.
struct LetterLook {
  int outlineStyle = FirstOutlineStyle;
  uint8_t fore = 7;
  uint8_t back = 0;
};

// The glyph a character types in the font: its own, or for a letter the
// other case's when the font has only one. nullptr when there is none.
const TheDrawGlyph* LetterGlyph(const TheDrawFont& font, uint8_t character);

// Calls put for each cell of the glyph that covers the page, row by row,
// left to right; transparent cells are left out.
template <typename Put>
void ForEachLetterCell(const TheDrawFont& font, const TheDrawGlyph& glyph, const LetterLook& look, Put&& put) {
  for (int r = 0; r < glyph.rows; ++r)
    for (int c = 0; c < glyph.columns; ++c) {
      const TheDrawCell& cell = glyph.At(c, r);
      if (!cell.opaque) continue;
      switch (font.type) {
        case TheDrawFontType::Color:
          put(LetterCell{c, r, cell.character, ForeOf(cell.attribute), BackOf(cell.attribute)});
          break;
        case TheDrawFontType::Outline:
          put(LetterCell{c, r, OutlineCharacter(look.outlineStyle, cell.character), look.fore, look.back});
          break;
        case TheDrawFontType::Block: put(LetterCell{c, r, cell.character, look.fore, look.back}); break;
      }
    }
}

// The columns a space moves on: the font's letter spacing when it has one,
// else a third of its tallest letter (at least one).
int SpaceColumns(const TheDrawFont& font);
// The columns the next letter starts after a glyph: its width and the spacing.
inline int LetterAdvance(const TheDrawFont& font, const TheDrawGlyph& glyph) { return glyph.width + font.spacing; }

// A line of text in the font, from column 0: each character with a glyph is
// placed and the next starts after its advance, a space moves on by
// SpaceColumns, and characters the font does not have are skipped. put gets
// cells relative to the line's top-left; the size is the columns the cells
// reach and the rows of the tallest letter.
struct TextSize {
  int columns = 0;
  int rows = 0;
};
template <typename Put>
TextSize LayOutText(const TheDrawFont& font, std::string_view text, const LetterLook& look, Put&& put) {
  TextSize size;
  int x = 0;
  for (char ch : text) {
    auto c = static_cast<uint8_t>(ch);
    if (c == ' ') {
      x += SpaceColumns(font);
      continue;
    }
    const TheDrawGlyph* glyph = LetterGlyph(font, c);
    if (glyph == nullptr) continue;
    ForEachLetterCell(font, *glyph, look, [&](LetterCell cell) {
      cell.column += x;
      put(cell);
    });
    if (glyph->columns + x > size.columns) size.columns = glyph->columns + x;
    if (glyph->rows > size.rows) size.rows = glyph->rows;
    x += LetterAdvance(font, *glyph);
  }
  return size;
}

}  // namespace tintbox
