// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "draw/Draw.h"
#include "editor/KeyTable.h"

namespace tintbox {

void BindDrawKeys() {
  BindExtendedKey(scan::AltLetter('D'), [](uint8_t) {
    ToggleDrawMode();
    DrawLoop();
  });
}

}  // namespace tintbox
