// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A reference for the VGA pixels, made apart from the renderer: the glyphs
// are read straight from the console font file, and each pixel is worked out
// on its own from the rules of the VGA's text mode.
#include <array>
#include <cstdint>
#include <vector>

namespace tintbox::testing {

using FontFileGlyph = std::array<uint8_t, 16>;

// The 256 glyphs of the font file; fails the test when it cannot be read.
const std::vector<FontFileGlyph>& FontFileGlyphs();

// The colour (0xRRGGBB) of pixel x, y of rows of video-memory words, 80 to a
// row, with blinking characters shown or not (no cursor); with bright
// backgrounds, attribute bit 7 is the background's bright bit instead.
uint32_t ReferencePixel(const uint16_t* cells, int x, int y, bool blinkShown, bool brightBackgrounds = false);

}  // namespace tintbox::testing
