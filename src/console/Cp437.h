// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Code page 437: the glyph of every byte of the PC text screen, and back.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/Utf8.h"

namespace tintbox {

// The Unicode character that shows each CP437 code on screen. Controls 0x01..0x1F
// and 0x7F show their pictorial glyphs; 0x00 and 0xFF are blanks.
extern const std::array<char32_t, 256> Cp437Glyphs;

// The CP437 code of a Unicode character (typed or pasted text), or -1 when the
// code page has none.
int UnicodeToCp437(char32_t ch);

// CP437 bytes as the UTF-8 text of their screen glyphs, controls included.
std::string GlyphsInUtf8(std::string_view bytes);

}  // namespace tintbox
