// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/ColumnShift.h"

#include <algorithm>

namespace tintbox {

namespace {

// What moving a row costs in bytes (its DCH or ICH, and the move to its
// start), counted as cells of about one byte each.
constexpr int RowShiftCost = 5;

int Index(int x, int y) { return y * ScreenColumns + x; }

// Cells of row y of the frame that differ from the shown row moved offset
// columns (the frame's column x against the shown x + offset); a cell that
// comes in from past the edge differs.
int Differing(const std::array<uint32_t, ScreenCells>& shown, const std::array<uint16_t, ScreenCells>& frame, int y,
              int offset) {
  int n = 0;
  for (int x = 0; x < ScreenColumns; ++x) {
    const int from = x + offset;
    n += from < 0 || from >= ScreenColumns || shown[Index(from, y)] != frame[Index(x, y)];
  }
  return n;
}

}  // namespace

ColumnShiftPlan FindColumnShift(const std::array<uint32_t, ScreenCells>& shown,
                                const std::array<uint16_t, ScreenCells>& frame) {
  std::array<int, ShiftedRows> still{}, left{}, right{};
  int stillCells = 0, leftCells = 0, rightCells = 0;
  for (size_t y = 0; y < ShiftedRows; ++y) {
    const int row = static_cast<int>(y);
    still[y] = left[y] = right[y] = Differing(shown, frame, row, 0);
    stillCells += still[y];
    if (still[y] > RowShiftCost) {
      left[y] = std::min(still[y], Differing(shown, frame, row, 1) + RowShiftCost);
      right[y] = std::min(still[y], Differing(shown, frame, row, -1) + RowShiftCost);
    }
    leftCells += left[y];
    rightCells += right[y];
  }
  ColumnShiftPlan plan;
  plan.cells = std::min({stillCells, leftCells, rightCells});
  if (plan.cells == stillCells) return plan;
  plan.shift = leftCells <= rightCells ? ColumnShift::Left : ColumnShift::Right;
  const auto& moved = plan.shift == ColumnShift::Left ? left : right;
  for (size_t y = 0; y < ShiftedRows; ++y) plan.rows[y] = moved[y] < still[y];
  return plan;
}

void AppendColumnShift(ColumnShift shift, std::string& out) {
  if (shift == ColumnShift::Left) out += "\x1b[P";
  if (shift == ColumnShift::Right) out += "\x1b[@";
}

void ShiftShownRow(ColumnShift shift, int y, uint32_t unknown, std::array<uint32_t, ScreenCells>& shown) {
  if (shift == ColumnShift::Left) {
    for (int x = 0; x + 1 < ScreenColumns; ++x) shown[Index(x, y)] = shown[Index(x + 1, y)];
    shown[Index(ScreenColumns - 1, y)] = unknown;
  } else if (shift == ColumnShift::Right) {
    for (int x = ScreenColumns - 1; x > 0; --x) shown[Index(x, y)] = shown[Index(x - 1, y)];
    shown[Index(0, y)] = unknown;
  }
}

}  // namespace tintbox
