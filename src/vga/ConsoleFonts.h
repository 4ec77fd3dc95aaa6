// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fonts a SAUCE record names, drawn from the console fonts Debian's
// console-data ships: the PC's text fonts of 16, 14 and 8 rows in the code
// page the name gives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox {

// Where console-data puts its fonts.
constexpr std::string_view ConsoleFontFolder = "/usr/share/consolefonts";

// A font a record names: the rows of its glyphs and its code page.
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
std::string ConsoleFontFile(const NamedConsoleFont& font);
// The 256 glyphs of a named font from a folder of console fonts, rows bytes
// each, one after the other; false when its file is missing or no such font.
// Code page 437 has no file of 8 or 14 rows: its font is code page 865's
// with the three characters in which the two differ taken from code page
// 850's font of the same rows.
bool ReadNamedFont(const NamedConsoleFont& font, std::vector<uint8_t>& glyphs,
                   std::string_view folder = ConsoleFontFolder);

// Reads the first 256 glyphs of a PSF font (version 1 or 2, gzipped or not)
// 8 pixels wide and the given rows tall, rows bytes each; false when the
// file cannot be read or is no such font.
bool ReadConsoleFont(const std::string& path, int rows, std::vector<uint8_t>& glyphs);

}  // namespace tintbox
