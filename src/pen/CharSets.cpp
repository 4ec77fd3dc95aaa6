// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "pen/CharSetTable.h"
#include "pen/Pen.h"

namespace tintbox {

uint8_t FunctionKeyIndex(uint8_t scan) {
  if (scan >= scan::F1 && scan <= scan::F10) return static_cast<uint8_t>(scan - scan::F1 + 1);
  if (scan >= scan::CtrlF1 && scan <= scan::CtrlF10) return static_cast<uint8_t>(scan - scan::CtrlF1 + 1);
  if (scan >= scan::AltF1 && scan <= scan::AltF10) return static_cast<uint8_t>(scan - scan::AltF1 + 11);
  return 1;
}

void SelectCharSet(uint8_t number) {
  if (number < 1 || number > CharSetCount) return;
  EditorState.charSetChars = CharSets[number - 1];
  EditorState.charSetNumber = number;
}

void TypeFunctionKey(uint8_t scan) {
  auto& s = EditorState;
  uint8_t character = s.charSetChars[FunctionKeyIndex(scan) - 1];
  PlaceEditingCursor();
  WriteGlyph(character);
  SetCell(s.cursorColumn, s.cursorRow, s.foreColor, s.backColor, character);
  if (s.cursorColumn < ViewedColumns()) ++s.cursorColumn;
}

void ChooseCharSetKey(uint8_t scan) {
  SelectCharSet(FunctionKeyIndex(scan));
  RefreshStatus('4');
}

}  // namespace tintbox
