// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One step of the renderer: when rows of the frame are what the terminal
// shows moved by one column, as after a one-column move of the view over a
// wide page, the terminal moves each such row itself (a character deleted
// at the row's start pulls it left, one inserted there pushes it right), and
// only the cell that came into view is left for the cell diff. Row 25, the
// status line, stays out of it.
#include <array>
#include <cstdint>
#include <string>

#include "console/ConsoleDevice.h"

namespace tintbox {

enum class ColumnShift {
  None,
  Left,   // the frame's column x is the shown column x + 1; a new cell at the right
  Right,  // the frame's column x is the shown column x - 1; a new cell at the left
};

constexpr int ShiftedRows = ScreenRows - 1;  // rows 1..24; the status line stays

struct ColumnShiftPlan {
  ColumnShift shift = ColumnShift::None;
  std::array<bool, ShiftedRows> rows{};  // the rows to move
  int cells = 0;  // what it leaves to write in rows 1..24, its own bytes counted as cells
};

// The shift that leaves the fewest cells to write, and the rows where it
// saves more than its own bytes; shown holds what the terminal shows (a cell
// it does not know, unknown, never matches).
ColumnShiftPlan FindColumnShift(const std::array<uint32_t, ScreenCells>& shown,
                                const std::array<uint16_t, ScreenCells>& frame);
// The bytes that move the row the cursor stands on, from its first column:
// DCH or ICH of one, known to every terminal, the Linux console included.
// The cursor stays where it is.
void AppendColumnShift(ColumnShift shift, std::string& out);
// What the terminal shows after row y moved. Terminals fill the cell that
// came in with colours of their own: it becomes unknown.
void ShiftShownRow(ColumnShift shift, int y, uint32_t unknown, std::array<uint32_t, ScreenCells>& shown);

}  // namespace tintbox
