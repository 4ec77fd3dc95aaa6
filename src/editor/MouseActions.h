// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the mouse does in the main loop and the draw-mode loop, as a second
// way to do what keys do. A press on the page puts the cursor on that cell;
// the wheel moves the view of a tall page, three rows a notch, and with Shift
// (or tilted) that of a wide page, three columns. A press on the status line,
// off the screen or past a narrow page's edge does nothing. A drag over the page goes to
// the command bound to it (block marking; draw mode draws instead).
#include <cstdint>

#include "console/Mouse.h"

namespace tintbox {

constexpr int WheelRows = 3;
constexpr int WheelColumns = 3;

// The mouse event read last, in the main loop.
void DispatchMouse();

// Pieces the draw-mode loop shares.
bool OnPage(const MouseEvent& event);
// A press on the page: the cursor goes to its cell (true). Anything else: false.
bool PutCursorAtPress(const MouseEvent& event);
// A drag whose press was on the page and is still held (the drag's cell in
// the event).
bool DragFromPage(const MouseEvent& event);
// The drag's cell, kept to the page: a drag past its edge stays on the edge.
uint8_t DragColumn(const MouseEvent& event);
uint8_t DragRow(const MouseEvent& event);
// The wheel: the view moves (true); false for any other event.
bool TurnWheel(const MouseEvent& event);

}  // namespace tintbox
