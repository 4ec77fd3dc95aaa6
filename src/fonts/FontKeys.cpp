// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "editor/KeyTable.h"
#include "fonts/Fonts.h"

namespace tintbox {

void BindFontKeys() {
  BindExtendedKey(scan::CtrlPgDn, [](uint8_t) { BlockLetterLoop(LittleFont); });
  BindExtendedKey(scan::CtrlPgUp, [](uint8_t) { BlockLetterLoop(ShadowFont); });
  BindExtendedKey(scan::CtrlHome, [](uint8_t) { BlockLetterLoop(MediumFont); });
}

}  // namespace tintbox
