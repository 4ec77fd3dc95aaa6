// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Ins inside a dialog: the insert mode flipped, and its new state flashed.
#include <cstdint>

namespace tintbox {

// Flips the insert mode and shows the new state, " INSERT ON  " or
// " INSERT OFF ", in White on Red at (column, row) of the window for 75 ms;
// twelve cover characters in the cover attribute then hide it again. Direct
// writes: the console's cursor and colours stay as they were.
void FlashInsertToggle(int column, int row, uint8_t cover, uint8_t coverAttribute);

}  // namespace tintbox
