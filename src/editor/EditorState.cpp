// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/EditorState.h"

#include "console/Console.h"
#include "console/Dialogs.h"

namespace tintbox {

EditorStateRecord EditorState;

void ResetEditorState() {
  EditorState = EditorStateRecord{};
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
