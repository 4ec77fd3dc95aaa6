// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The select-graphic-rendition escapes of the ANSI screen format.
#include <cstdint>
#include <string_view>

namespace tintbox {

// Colours 0..7 start with the reset parameter 0 (which also turns the
// background black), 8..15 with the bold parameter 1. Lightgray is the bare reset.
std::string_view AnsiForeEscape(uint8_t color);
// Backgrounds 8..15 add blink (SGR 5): only a reset ends it again.
std::string_view AnsiBackEscape(uint8_t color);

// True when the foreground escape of this colour resets the background.
inline bool AnsiForeResets(uint8_t color) { return (color & 0x0F) < 8; }

}  // namespace tintbox
