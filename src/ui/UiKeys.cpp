// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "editor/KeyTable.h"
#include "ui/Ui.h"

namespace tintbox {

void BindUiKeys() {
  BindKey(key::Esc, [](uint8_t) { MenuBar(); });
  BindExtendedKey(scan::AltLetter('Q'), [](uint8_t) { AboutBox(); });
  BindExtendedKey(scan::AltLetter('H'), [](uint8_t) { QuickReferenceSheet(); });
  BindExtendedKey(scan::AltLetter('K'), [](uint8_t) { ExtraKeysScreen(); });
}

}  // namespace tintbox
