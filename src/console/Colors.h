// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 16 text colours of the PC screen by name, how the VGA shows them (its
// palette, in channels of six bits), SGR's numbering of them, and the text
// attribute that combines two of them, with its blink bit.
#include <array>
#include <cstdint>

namespace tintbox {

// A foreground is any of the 16. A background is one of the first 8 while
// the attribute's bit 7 blinks, any of the 16 with bright backgrounds on.
enum TextColor : uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  Lightgray,
  Darkgray,
  Lightblue,
  Lightgreen,
  Lightcyan,
  Lightred,
  Lightmagenta,
  Yellow,
  White,
};
constexpr int TextColorCount = 16;

struct RgbColor {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  bool operator==(const RgbColor&) const = default;
};

// The VGA's default text palette, indexed by TextColor. Brown is the VGA's
// own dark yellow, not the plain half-intensity one.
constexpr std::array<RgbColor, TextColorCount> VgaPalette = {{
    {0x00, 0x00, 0x00},  // Black
    {0x00, 0x00, 0xAA},  // Blue
    {0x00, 0xAA, 0x00},  // Green
    {0x00, 0xAA, 0xAA},  // Cyan
    {0xAA, 0x00, 0x00},  // Red
    {0xAA, 0x00, 0xAA},  // Magenta
    {0xAA, 0x55, 0x00},  // Brown
    {0xAA, 0xAA, 0xAA},  // Lightgray
    {0x55, 0x55, 0x55},  // Darkgray
    {0x55, 0x55, 0xFF},  // Lightblue
    {0x55, 0xFF, 0x55},  // Lightgreen
    {0x55, 0xFF, 0xFF},  // Lightcyan
    {0xFF, 0x55, 0x55},  // Lightred
    {0xFF, 0x55, 0xFF},  // Lightmagenta
    {0xFF, 0xFF, 0x55},  // Yellow
    {0xFF, 0xFF, 0xFF},  // White
}};

// The VGA holds a colour's channels in six bits, 0..63; eight bits of them
// repeat the top bits below, so that 63 is 255 and six bits come back whole.
constexpr uint8_t SixBitChannel(uint8_t eightBits) { return static_cast<uint8_t>(eightBits >> 2); }
constexpr uint8_t EightBitChannel(uint8_t sixBits) {
  return static_cast<uint8_t>((sixBits & 0x3F) << 2 | (sixBits & 0x3F) >> 4);
}
constexpr uint8_t MaxSixBitChannel = 63;

// SGR numbers its eight colours red=1, green=2, blue=4 and the PC blue=1,
// green=2, red=4: the one swap turns either numbering into the other.
constexpr uint8_t SgrColorIndex(uint8_t color) {
  return static_cast<uint8_t>((color & 2) | (color & 1) << 2 | (color & 4) >> 2);
}

// A text attribute: background x 16 + foreground, and the two taken apart.
constexpr uint8_t Attribute(uint8_t fore, uint8_t back) { return static_cast<uint8_t>((back & 0x0F) << 4 | (fore & 0x0F)); }
constexpr uint8_t ForeOf(uint8_t attr) { return attr & 0x0F; }
constexpr uint8_t BackOf(uint8_t attr) { return static_cast<uint8_t>(attr >> 4); }
// The background's bit 3 is the attribute's bit 7: it blinks, unless bright
// backgrounds are on, and then it is the background's bright bit.
constexpr bool Blinks(uint8_t attr) { return (attr & 0x80) != 0; }
constexpr uint8_t ShownBack(uint8_t back, bool brightBackgrounds) { return back & (brightBackgrounds ? 0x0F : 0x07); }

}  // namespace tintbox
