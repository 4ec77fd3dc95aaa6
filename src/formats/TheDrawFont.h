// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// TheDraw font files (.TDF): the scene's large-letter fonts, one or more to a
// file. The file is a 20-byte mark, then fonts back to back. Each font is a
// 213-byte header (the font mark 55 AA 00 FF, the name's length and 12 bytes
// for it, 4 reserved bytes, the type, the letter spacing, the size of its
// glyph data and 94 offsets into that data for the characters "!".."~", 0xFFFF
// where it has none), then the glyph data. A glyph is its width, its height
// and its cells row by row: a character byte, and in colour fonts an
// attribute byte after it; 0x0D ends a row and 0x00 the glyph. A row that ends
// with "&" hangs below the letter (a descender) and does not count in its
// height. Cells past the end of a row are transparent.
//
// The reader trusts nothing past the mark: every offset and length is checked
// against the bytes there are, and a file that breaks the format is refused
// with the reason in a sentence.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox {

enum class TheDrawFontType : uint8_t { Outline = 0, Block = 1, Color = 2 };

// "outline", "block" or "colour".
std::string_view TheDrawFontTypeName(TheDrawFontType type);

// The characters a font can hold, "!" to "~".
constexpr uint8_t TheDrawFirstCharacter = '!';
constexpr uint8_t TheDrawLastCharacter = '~';
constexpr int TheDrawCharacters = TheDrawLastCharacter - TheDrawFirstCharacter + 1;

// The largest glyph the program places: as wide as the page and as tall as
// the screen's page rows.
constexpr int TheDrawMaxGlyphColumns = 80;
constexpr int TheDrawMaxGlyphRows = 24;

struct TheDrawCell {
  uint8_t character = 0x20;
  uint8_t attribute = 0x07;  // colour fonts only: back * 16 + fore
  bool opaque = false;       // false: the cell under it shows through
};

struct TheDrawGlyph {
  uint8_t width = 0;   // how far the next letter starts, as the file says
  uint8_t height = 0;  // the letter's rows without its descenders, as the file says
  // The box the cells fill: at least width by height, and wider or taller
  // where a row or the descenders reach past them.
  uint8_t columns = 0;
  uint8_t rows = 0;
  std::vector<TheDrawCell> cells;  // rows * columns, row by row
  const TheDrawCell& At(int column, int row) const { return cells[static_cast<size_t>(row * columns + column)]; }
};

struct TheDrawFont {
  std::string name;  // as stored: code page 437 bytes, at most 12
  TheDrawFontType type = TheDrawFontType::Block;
  uint8_t spacing = 0;  // blank columns between letters
  // For each character "!".."~", its glyph in glyphs, or -1. Characters that
  // share their bytes in the file share one glyph.
  std::array<int16_t, TheDrawCharacters> glyphIndex{};
  std::vector<TheDrawGlyph> glyphs;
  // The glyph of a character, or nullptr when the font has none.
  const TheDrawGlyph* Glyph(uint8_t character) const;
  bool Has(uint8_t character) const { return Glyph(character) != nullptr; }
};

// Reads every font of a file. False, with the reason, when the bytes are not
// a TheDraw font file or break its format anywhere; then fonts is empty. The
// file may end after its last font, or go on with a 0x00 byte or a 0x1A (and
// a SAUCE record); anything else there is a fault. Without keepCells every
// check is made but the glyphs' cells are left empty: enough for a list.
bool ReadTheDrawFonts(std::string_view bytes, std::vector<TheDrawFont>& fonts, std::string& reason,
                      bool keepCells = true);

}  // namespace tintbox
