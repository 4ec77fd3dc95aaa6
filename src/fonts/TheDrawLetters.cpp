// SPDX-License-Identifier: GPL-2.0-or-later
#include "fonts/TheDrawLetters.h"

#include <array>

#include "draw/LineChars.h"

namespace tintbox {

namespace {

// The pieces "A".."N" of an outline: four edges, then corners and joins, each
// drawn where two of the edges meet. Which edges are double lines makes
// styles 1..16: the style less one has a bit for each edge.
constexpr int OutlinePieces = 14;
constexpr uint8_t FirstPiece = 'A', FirstBlank = 'O', LastBlank = 'Q';

enum Edge : uint8_t { TopEdge, BottomEdge, LeftEdge, RightEdge };

struct Piece {
  uint8_t sides;  // the sides its lines leave the cell by
  Edge horizontal;  // the edge its horizontal line belongs to
  Edge vertical;    // and its vertical line
};

// A lone horizontal or vertical line has no vertical or horizontal edge of its own.
constexpr std::array<Piece, OutlinePieces> Pieces = {{
    {West | East, TopEdge, TopEdge},                  // A: a top edge, solid below
    {West | East, BottomEdge, BottomEdge},            // B: a bottom edge, solid above
    {North | South, LeftEdge, LeftEdge},              // C: a left edge, solid to its right
    {North | South, RightEdge, RightEdge},            // D: a right edge, solid to its left
    {South | East, TopEdge, LeftEdge},                // E: the outline's top-left corner
    {South | West, TopEdge, RightEdge},               // F: its top-right corner
    {South | East, BottomEdge, RightEdge},            // G: a hole's top-left corner
    {South | West, BottomEdge, LeftEdge},             // H: a hole's top-right corner
    {North | East, TopEdge, RightEdge},               // I: a hole's bottom-left corner
    {North | West, TopEdge, LeftEdge},                // J: a hole's bottom-right corner
    {North | East, BottomEdge, LeftEdge},             // K: the outline's bottom-left corner
    {North | West, BottomEdge, RightEdge},            // L: its bottom-right corner
    {North | South | West, TopEdge, LeftEdge},        // M: a top edge meeting a left edge
    {North | South | East, BottomEdge, RightEdge},    // N: a bottom edge meeting a right edge
}};

// The block styles, 17..19, piece by piece.
constexpr int LineStyleCount = 16;
constexpr std::array<std::array<uint8_t, OutlinePieces>, OutlineStyles - LineStyleCount> BlockStyles = {{
    {0xDC, 0xDC, 0xDB, 0xDB, 0xDC, 0xDC, 0xDC, 0xDC, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},
    {0xDF, 0xDF, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDF, 0xDF, 0xDF, 0xDB, 0xDB},
    {0xDF, 0xDC, 0xDE, 0xDD, 0xDE, 0xDD, 0xDC, 0xDC, 0xDF, 0xDF, 0xDE, 0xDD, 0xDB, 0xDB},
}};

constexpr Side AllSides[] = {North, South, West, East};

// The box-drawing character whose lines leave by exactly the sides, the
// horizontal ones in one style and the vertical ones in another.
uint8_t JoinOf(uint8_t sides, LineStyle horizontal, LineStyle vertical) {
  constexpr uint8_t Straight = West | East, Upright = North | South;
  if ((sides & Straight) == sides) return LineCharFor(sides, horizontal);
  if ((sides & Upright) == sides) return LineCharFor(sides, vertical);
  for (int c = 0xB3; c <= 0xDA; ++c) {
    auto ch = static_cast<uint8_t>(c);
    bool fits = true;
    for (Side side : AllSides) {
      LineStyle style = (side == West || side == East) ? horizontal : vertical;
      LineStyle other = style == LineStyle::Single ? LineStyle::Double : LineStyle::Single;
      bool wanted = (sides & side) != 0;
      if (HasLineOnSide(ch, side, style) != wanted || HasLineOnSide(ch, side, other)) fits = false;
    }
    if (fits) return ch;
  }
  return LineCharFor(sides, horizontal);  // every mix is a character of code page 437; not reached
}

using StyleTable = std::array<std::array<uint8_t, OutlinePieces>, OutlineStyles>;

StyleTable MakeStyles() {
  StyleTable styles{};
  for (int s = 0; s < LineStyleCount; ++s) {
    auto styleOf = [s](Edge edge) { return (s >> edge & 1) != 0 ? LineStyle::Double : LineStyle::Single; };
    for (int p = 0; p < OutlinePieces; ++p) {
      const Piece& piece = Pieces[static_cast<size_t>(p)];
      styles[static_cast<size_t>(s)][static_cast<size_t>(p)] =
          JoinOf(piece.sides, styleOf(piece.horizontal), styleOf(piece.vertical));
    }
  }
  for (size_t s = 0; s < BlockStyles.size(); ++s) styles[LineStyleCount + s] = BlockStyles[s];
  return styles;
}

}  // namespace

uint8_t OutlineCharacter(int style, uint8_t byte) {
  static const StyleTable styles = MakeStyles();
  if (byte >= FirstBlank && byte <= LastBlank) return 0x20;
  if (byte < FirstPiece || byte >= FirstPiece + OutlinePieces) return byte;
  int s = style < FirstOutlineStyle || style > OutlineStyles ? 0 : style - FirstOutlineStyle;
  return styles[static_cast<size_t>(s)][static_cast<size_t>(byte - FirstPiece)];
}

const TheDrawGlyph* LetterGlyph(const TheDrawFont& font, uint8_t character) {
  if (const TheDrawGlyph* glyph = font.Glyph(character)) return glyph;
  if (character >= 'a' && character <= 'z') return font.Glyph(static_cast<uint8_t>(character - 32));
  if (character >= 'A' && character <= 'Z') return font.Glyph(static_cast<uint8_t>(character + 32));
  return nullptr;
}

int SpaceColumns(const TheDrawFont& font) {
  if (font.spacing > 0) return font.spacing;
  int tallest = 0;
  for (const TheDrawGlyph& g : font.glyphs)
    if (g.height > tallest) tallest = g.height;
  return tallest / 3 > 1 ? tallest / 3 : 1;
}

}  // namespace tintbox
