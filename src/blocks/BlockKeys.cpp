// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/Blocks.h"
#include "console/KeyCodes.h"
#include "editor/KeyTable.h"

namespace tintbox {

void BindBlockKeys() {
  BindExtendedKey(scan::AltLetter('B'), [](uint8_t) { MarkBlock(); });
  BindPageDrag(MarkBlockByDrag);
}

}  // namespace tintbox
