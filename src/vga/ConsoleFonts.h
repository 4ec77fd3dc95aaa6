// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fonts a SAUCE record names, drawn from the console fonts Debian's
// console-data ships where one of 16 rows fits the name's code page.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vga/VgaRenderer.h"

namespace tintbox {

// Where console-data puts its fonts.
constexpr std::string_view ConsoleFontFolder = "/usr/share/consolefonts";

struct NamedConsoleFont {
  std::string_view sauceName;  // as a record names it
  std::string_view file;       // in ConsoleFontFolder
};
// "IBM VGA" and "IBM VGA 437" are the VGA's own font, which needs no file.
constexpr std::array<NamedConsoleFont, 4> NamedConsoleFonts = {{
    {"IBM VGA 850", "cp850-8x16.psf.gz"},
    {"IBM VGA 857", "cp857-8x16.psf.gz"},
    {"IBM VGA 865", "cp865-8x16.psf.gz"},
    {"IBM VGA 866", "cp866-8x16.psf.gz"},
}};

// The console font a record's font name asks for, or nullptr (in any case;
// the name as the record holds it, padding and all).
const NamedConsoleFont* ConsoleFontNamed(std::string_view sauceName);
// Whether a record's font name is the VGA's own font, or no name at all.
bool IsVgaFontName(std::string_view sauceName);

// Reads the first 256 glyphs of a PSF font (version 1 or 2, gzipped or not)
// of 8 pixels by 16; false when the file cannot be read or is no such font.
bool ReadConsoleFont(const std::string& path, std::vector<GlyphRows>& glyphs);

}  // namespace tintbox
