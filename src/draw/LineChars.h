// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The box-drawing characters that draw mode places, and which characters
// already on the page have a line leaving them on a given side.
#include <array>
#include <cstdint>

namespace tintbox {

enum class LineStyle : uint8_t { Single, Double };

// Odd character sets draw single lines, even ones double lines.
LineStyle LineStyleOf(uint8_t charSetNumber);

// Sides as bits, so that a set of connections is one small number.
enum Side : uint8_t { North = 1, South = 2, West = 4, East = 8 };

using LineTable = std::array<uint8_t, 11>;

// Entry i connects the sides LineTableSides[i].
constexpr std::array<uint8_t, 11> LineTableSides = {
    South | East,          West | South,         North | East,        North | West,
    West | East,           North | South,        North | South | East, North | South | West,
    North | West | East,   South | West | East,  North | South | West | East,
};
constexpr LineTable SingleLines = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4, 0xC1, 0xC2, 0xC5};
constexpr LineTable DoubleLines = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xCC, 0xB9, 0xCA, 0xCB, 0xCE};

// The characters whose glyph has a line of one style on one side.
using SideSet = std::array<uint8_t, 13>;

constexpr SideSet SingleEastSide = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC7, 0xD0, 0xD2, 0xD3, 0xD6, 0xD7, 0xDA};
constexpr SideSet SingleWestSide = {0xB4, 0xB6, 0xB7, 0xBD, 0xBF, 0xC1, 0xC2, 0xC4, 0xC5, 0xD0, 0xD2, 0xD7, 0xD9};
constexpr SideSet SingleSouthSide = {0xB3, 0xB4, 0xB5, 0xB8, 0xBF, 0xC2, 0xC3, 0xC5, 0xC6, 0xD1, 0xD5, 0xD8, 0xDA};
constexpr SideSet SingleNorthSide = {0xB3, 0xB4, 0xB5, 0xBE, 0xC0, 0xC1, 0xC3, 0xC5, 0xC6, 0xCF, 0xD4, 0xD8, 0xD9};
constexpr SideSet DoubleEastSide = {0xC6, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD1, 0xD4, 0xD5, 0xD8};
constexpr SideSet DoubleWestSide = {0xB5, 0xB8, 0xB9, 0xBB, 0xBC, 0xBE, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF, 0xD1, 0xD8};
constexpr SideSet DoubleSouthSide = {0xB6, 0xB7, 0xB9, 0xBA, 0xBB, 0xC7, 0xC9, 0xCB, 0xCC, 0xCE, 0xD2, 0xD6, 0xD7};
constexpr SideSet DoubleNorthSide = {0xB6, 0xB9, 0xBA, 0xBC, 0xBD, 0xC7, 0xC8, 0xCA, 0xCC, 0xCE, 0xD0, 0xD3, 0xD7};

// True when the character has a line of the style leaving it on the side.
bool HasLineOnSide(uint8_t character, Side side, LineStyle style);

// The line character that connects exactly the given sides: a lone side or
// two opposite sides give the straight line of their axis.
uint8_t LineCharFor(uint8_t sides, LineStyle style);

}  // namespace tintbox
