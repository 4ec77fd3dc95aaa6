// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/EditorState.h"

#include "console/Console.h"
#include "console/Dialogs.h"

namespace tintbox {

EditorStateRecord EditorState;

void ResetEditorState() {
  auto& s = EditorState;
  s.cursorColumn = 40;
  s.cursorRow = 12;
  s.foreColor = Lightgray;  // colour pair 0
  s.backColor = Black;
  s.colorPairIndex = 0;
  s.statusBackColor = Blue;
  s.fileName = NewFileName;
  s.charSetNumber = 1;
  s.charSetChars = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4, 0xC1, 0xC2};  // set 1
  s.tabSize = 5;
  s.insertMode = true;
  s.drawMode = false;
  SetCursorShape(CursorInsert);
  SetTypematic(0x00);
  RegisterEditingCursor(InsertModeCursor, PlaceEditingCursor);
}

uint16_t InsertModeCursor() { return EditorState.insertMode ? CursorInsert : CursorOverwrite; }

void PlaceEditingCursor() {
  SetForeground(EditorState.foreColor);
  SetBackground(EditorState.backColor);
  GotoXY(EditorState.cursorColumn, EditorState.cursorRow);
}

}  // namespace tintbox
