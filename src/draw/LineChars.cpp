// SPDX-License-Identifier: GPL-2.0-or-later
#include "draw/LineChars.h"

#include <algorithm>

namespace tintbox {

namespace {

constexpr uint8_t Vertical = North | South;
constexpr uint8_t Horizontal = West | East;

const SideSet& SideSetFor(Side side, LineStyle style) {
  bool single = style == LineStyle::Single;
  switch (side) {
    case North: return single ? SingleNorthSide : DoubleNorthSide;
    case South: return single ? SingleSouthSide : DoubleSouthSide;
    case West: return single ? SingleWestSide : DoubleWestSide;
    case East: break;
  }
  return single ? SingleEastSide : DoubleEastSide;
}

}  // namespace

LineStyle LineStyleOf(uint8_t charSetNumber) {
  return charSetNumber % 2 == 1 ? LineStyle::Single : LineStyle::Double;
}

bool HasLineOnSide(uint8_t character, Side side, LineStyle style) {
  const SideSet& set = SideSetFor(side, style);
  return std::find(set.begin(), set.end(), character) != set.end();
}

uint8_t LineCharFor(uint8_t sides, LineStyle style) {
  const LineTable& table = style == LineStyle::Single ? SingleLines : DoubleLines;
  if ((sides & Vertical) == sides) return table[5];
  if ((sides & Horizontal) == sides) return table[4];
  for (size_t i = 0; i < LineTableSides.size(); ++i)
    if (LineTableSides[i] == sides) return table[i];
  return table[10];  // every mix of both axes is in the table; not reached
}

}  // namespace tintbox
