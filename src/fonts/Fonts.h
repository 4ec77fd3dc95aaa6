// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The block-letter fonts, their typing loop and that of a TheDraw font, and
// the font keys.
#include <array>
#include <cstdint>
#include <string_view>

namespace tintbox {

struct BlockFont {
  uint8_t height;
  uint8_t width;
  std::array<std::string_view, 26> glyphs;  // height * width characters each, row by row
  uint8_t maxColumn;                        // largest cursor column at which a letter is stamped
  uint8_t maxRow;                           // largest cursor row at which a letter is stamped
  uint8_t (*advance)(char letter);          // columns the cursor moves after a letter
  std::string_view prompt;
};

extern const BlockFont LittleFont;
extern const BlockFont ShadowFont;
extern const BlockFont MediumFont;

void BlockLetterLoop(const BlockFont& font);

struct TheDrawFont;
// Typing with a TheDraw font: every character the font has places its glyph
// at the cursor and moves the cursor on by the glyph's width and the font's
// spacing; a space moves on by the font's space; a glyph that does not fit
// before the page's right or bottom edge beeps and places nothing; the cursor
// keys move; Esc returns. Block and outline fonts draw in the current
// colours (outline fonts in the style given), colour fonts in their own.
void TheDrawLetterLoop(const TheDrawFont& font, int outlineStyle);

// Ctrl-PgDn, Ctrl-PgUp and Ctrl-Home in the key table.
void BindFontKeys();

}  // namespace tintbox
