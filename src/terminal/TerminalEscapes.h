// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The escape sequences the renderer writes, apart from its planning of a
// frame: colour changes (SGR) in the 16 ANSI colours or in 24-bit colour,
// the full pen of a cell in colours of its own, and the cursor's shape and
// visibility. Cursor moves are in terminal/CursorMoves.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/ConsoleDevice.h"

namespace tintbox {

// How colours are written.
struct SgrStyle {
  bool trueColor = false;           // 24-bit SGR, else the 16 ANSI colours
  bool brightBackgrounds = false;   // attribute bit 7 is a bright background, not blink
};

// The attribute bits of the background: 3, or 4 with bright backgrounds.
inline uint8_t BackgroundBits(bool brightBackgrounds) { return brightBackgrounds ? 0xF0 : 0x70; }

// One colour of the 16 as an SGR parameter: foreground or background.
void AppendColor(bool fore, uint8_t color, bool trueColor, std::string& out);
// What takes the pen from the attribute `from` to attr: only what differs,
// everything when from is -1 (unknown); nothing when they are the same.
void AppendAttributeChange(int from, uint8_t attr, const SgrStyle& style, std::string& out);
// The full pen of a cell in colours of its own (a colour it has none of is
// its attribute's).
void AppendOwnColorPen(const OwnColors& own, const SgrStyle& style, std::string& out);

// The whole screen blanked in the current background.
constexpr std::string_view ClearScreen = "\x1b[2J";
constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
// A steady underline or a steady block, in the Linux console's own form or
// in the one every other terminal takes (DECSCUSR).
void AppendCursorShape(bool underline, bool linuxConsole, std::string& out);

}  // namespace tintbox
