// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "editor/KeyTable.h"
#include "pen/Pen.h"

namespace tintbox {

namespace {
void ColorsDialogKey(uint8_t) { SelectColorsDialog(); }
void AnyColorKey(uint8_t) { AnyColorDialog(); }
void CharSetDialogKey(uint8_t) { SelectCharSetDialog(); }
}  // namespace

void BindPenKeys() {
  BindExtendedKeys(scan::F1, scan::F10, TypeFunctionKey);
  BindExtendedKeys(scan::CtrlF1, scan::CtrlF10, ChooseCharSetKey);
  BindExtendedKeys(scan::AltF1, scan::AltF10, ChooseCharSetKey);
  BindExtendedKey(scan::AltLetter('F'), CharSetDialogKey);
  BindExtendedKey(scan::CtrlLeft, StepColorPair);
  BindExtendedKey(scan::CtrlRight, StepColorPair);
  BindExtendedKey(scan::AltLetter('A'), ColorsDialogKey);
  BindExtendedKey(scan::AltLetter('P'), AnyColorKey);
}

}  // namespace tintbox
