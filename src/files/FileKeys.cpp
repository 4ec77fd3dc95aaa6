// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "editor/KeyTable.h"
#include "files/FontDialog.h"
#include "files/Files.h"

namespace tintbox {

void BindFileKeys() {
  BindExtendedKey(scan::AltLetter('S'), [](uint8_t) { SaveScreenCommand(); });
  BindExtendedKey(scan::AltLetter('L'), [](uint8_t) { LoadScreenCommand(); });
  BindExtendedKey(scan::AltLetter('V'), [](uint8_t) { ViewScreenCommand(); });
  BindExtendedKey(scan::AltLetter('O'), [](uint8_t) { OpenScreenCommand(); });
  BindExtendedKey(scan::AltLetter('E'), [](uint8_t) { EditSauceCommand(); });
  BindExtendedKey(scan::AltLetter('G'), [](uint8_t) { FontDialogCommand(); });
}

}  // namespace tintbox
