// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One step of the renderer: when the frame's rows 1..24 are what the terminal
// shows moved by one row, as after a one-row scroll of the page, the terminal
// moves them itself within a scroll region, and only the row that came into
// view is left for the cell diff. Row 25, the status line, stays out of it.
#include <array>
#include <cstdint>
#include <string>

#include "console/ConsoleDevice.h"

namespace tintbox {

enum class RowScroll {
  None,
  Up,    // the frame's row r is the shown row r + 1; a new row at the bottom
  Down,  // the frame's row r is the shown row r - 1; a new row at the top
};

// The scroll that leaves the fewest cells to write, when it saves more than
// the scroll's own bytes; shown holds what the terminal shows (cells it does
// not know never match). cells: what it leaves to write, its own bytes
// counted as cells.
RowScroll FindRowScroll(const std::array<uint32_t, ScreenCells>& shown, const std::array<uint16_t, ScreenCells>& frame,
                        int& cells);
// The bytes that scroll rows 1..24: a scroll region, a line deleted at its
// top or inserted there, and the region reset. The terminal's background must
// be Black, the colour of the row that comes in; the cursor ends at the top
// left.
void AppendRowScroll(RowScroll scroll, std::string& out);
// What the terminal shows after the scroll: rows moved, the new row blank.
void ScrollShownRows(RowScroll scroll, std::array<uint32_t, ScreenCells>& shown);

}  // namespace tintbox
