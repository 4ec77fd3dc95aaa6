// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fonts a SAUCE record names: the PC's text fonts of 16, 14 and 8 rows
// in the code page the name gives, and the console-data file each is drawn
// from (vga/ConsoleFonts reads them).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintbox {

// A font a record names: the rows of its glyphs and its code page; by
// default the VGA's own, built in.
struct NamedConsoleFont {
  int rows = 16;
  int codePage = 437;
  bool operator==(const NamedConsoleFont&) const = default;
};
// The font a record's font name asks for (in any case; the name as the
// record holds it, padding and all): "IBM VGA" (16 rows), "IBM EGA" (14),
// "IBM VGA50" or "IBM EGA43" (8), alone (code page 437) or followed by a
// space and one of the code pages 437, 850, 857, 865 and 866; none for any
// other name.
std::optional<NamedConsoleFont> ConsoleFontNamed(std::string_view sauceName);
// Whether a record's font name is the VGA's own font (16 rows of code page
// 437, built in), or no name at all.
bool IsVgaFontName(std::string_view sauceName);
// The console-data file a named font is read from ("cp850-8x14.psf.gz").
// Code page 437 has no file of 8 or 14 rows: its font is code page 865's
// with the three characters in which the two differ taken from code page
// 850's font of the same rows (LenderFontFile).
std::string ConsoleFontFile(const NamedConsoleFont& font);
std::string LenderFontFile(const NamedConsoleFont& font);
// Code page 437's characters that code page 865 has others in place of,
// and where code page 850 has them.
struct BorrowedGlyph {
  uint8_t character;
  uint8_t lender;
};
constexpr std::array<BorrowedGlyph, 3> BorrowedGlyphs = {{
    {.character = 0x9B, .lender = 0xBD},  // cent sign
    {.character = 0x9D, .lender = 0xBE},  // yen sign
    {.character = 0xAF, .lender = 0xAF},  // right guillemet
}};
// Whether a named font needs the lender's glyphs: code page 437 in other
// rows than the VGA's.
inline bool BorrowsGlyphs(const NamedConsoleFont& font) {
  return font.codePage == NamedConsoleFont{}.codePage && font.rows != NamedConsoleFont{}.rows;
}

}  // namespace tintbox
