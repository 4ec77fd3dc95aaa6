// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Draw mode: the cursor keys draw joined single or double lines.
#include <cstdint>

namespace tintbox {

void ToggleDrawMode();
void DrawLoop();
void PlaceLineChar(uint8_t direction);

// Alt-D in the key table.
void BindDrawKeys();

}  // namespace tintbox
