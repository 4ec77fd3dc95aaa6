// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/MainLoop.h"

#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/KeyTable.h"
#include "editor/MouseActions.h"
#include "editor/StatusLine.h"
#include "editor/Typing.h"

namespace tintbox {

namespace {

auto& S = EditorState;

// Bound to the four arrows: the key's scan code is the direction.
void CursorStep(uint8_t direction) { StepWithinView(direction, S.cursorColumn, S.cursorRow); }
void CursorHome(uint8_t) { S.cursorColumn = 1; }
void CursorEnd(uint8_t) { S.cursorColumn = static_cast<uint8_t>(ViewedColumns()); }
void CursorTop(uint8_t) {
  S.cursorRow = 1;
  GotoXY(S.cursorColumn, S.cursorRow);
}
void CursorBottom(uint8_t) {
  S.cursorRow = 24;
  GotoXY(S.cursorColumn, S.cursorRow);
}
void EnterKey(uint8_t) {
  if (S.cursorRow < 24) ++S.cursorRow;
  GotoXY(S.cursorColumn, S.cursorRow);
}
void InsKey(uint8_t) { ToggleInsertMode(); }
void BackspaceKey(uint8_t) { DeleteLeft(S.cursorColumn, S.cursorRow); }
void DelKey(uint8_t) { DeleteCharacter(S.cursorColumn, S.cursorRow); }
void Nothing(uint8_t) {}

}  // namespace

void ToggleInsertMode() {
  S.insertMode = !S.insertMode;
  RefreshStatus('5');
  SetCursorShape(InsertModeCursor());
}

void BindEditorKeys() {
  BindKey(key::Backspace, BackspaceKey);
  BindKey(9, Nothing);   // Tab and Esc are bound by the tab and menu commands
  BindKey(27, Nothing);
  BindKey(key::Enter, EnterKey);
  for (uint8_t arrow : {scan::Up, scan::Down, scan::Left, scan::Right}) BindExtendedKey(arrow, CursorStep);
  BindExtendedKey(scan::Home, CursorHome);
  BindExtendedKey(scan::End, CursorEnd);
  BindExtendedKey(scan::PgUp, CursorTop);
  BindExtendedKey(scan::PgDn, CursorBottom);
  BindExtendedKey(scan::Ins, InsKey);
  BindExtendedKey(scan::Del, DelKey);
}

void (*BeforeMainLoopKey)() = nullptr;
bool MainLoopWaiting = false;

void RunMainLoopKey() {
  if (BeforeMainLoopKey != nullptr) BeforeMainLoopKey();
  MainLoopWaiting = true;
  uint8_t key = ReadKeyOrMouse();
  MainLoopWaiting = false;
  if (MouseRead()) {
    DispatchMouse();
  } else if (DispatchPastedKey(key)) {
    // laid out as pasted
  } else if (key == 0) {
    DispatchExtended(ReadKey());
  } else {
    DispatchCharacter(key);
  }
  RefreshStatus('1');
}

void MainLoop() {
  for (;;) RunMainLoopKey();
}

}  // namespace tintbox
