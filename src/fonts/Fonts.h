#pragma once
// Block-letter fonts and their typing loop.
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

// Ctrl-PgDn, Ctrl-PgUp and Ctrl-Home in the key table.
void BindFontKeys();

}  // namespace tintbox
