// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/MainLoop.h"

#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/KeyTable.h"
#include "editor/MouseActions.h"
#include "editor/PageLook.h"
#include "editor/StatusLine.h"
#include "editor/Typing.h"

namespace tintbox {

void ToggleInsertMode() {
  auto& S = EditorState;
  S.insertMode = !S.insertMode;
  RefreshStatus('5');
  SetCursorShape(InsertModeCursor());
}

void (*BeforeMainLoopKey)() = nullptr;
bool MainLoopWaiting = false;

void RunMainLoopKey() {
  if (BeforeMainLoopKey != nullptr) BeforeMainLoopKey();
  UsePageLook();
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
