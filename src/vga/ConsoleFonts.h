// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The console fonts Debian's console-data ships, read for the fonts a SAUCE
// record names (document/FontNames).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/FontNames.h"

namespace tintbox {

// Where console-data puts its fonts.
constexpr std::string_view ConsoleFontFolder = "/usr/share/consolefonts";

// The 256 glyphs of a named font from a folder of console fonts, rows bytes
// each, one after the other; false when its file (or the lender's) is
// missing or no such font.
bool ReadNamedFont(const NamedConsoleFont& font, std::vector<uint8_t>& glyphs,
                   std::string_view folder = ConsoleFontFolder);

// Reads the first 256 glyphs of a PSF font (version 1 or 2, gzipped or not)
// 8 pixels wide and the given rows tall, rows bytes each; false when the
// file cannot be read or is no such font.
bool ReadConsoleFont(const std::string& path, int rows, std::vector<uint8_t>& glyphs);

}  // namespace tintbox
