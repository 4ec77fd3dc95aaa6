// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The VGA's 8x16 text font in code page 437 order: for each character, 16
// rows of 8 pixels, the leftmost pixel in the high bit. The table is made at
// build time from the console font that Debian's console-data ships
// (default8x16.psf).
#include <array>
#include <cstdint>

namespace tintbox {

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;
using VgaGlyph = std::array<uint8_t, GlyphHeight>;

extern const std::array<VgaGlyph, 256> VgaFont;

}  // namespace tintbox
