#include "editor/ClearAndExit.h"

#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/Page.h"
#include "editor/StatusLine.h"

namespace tintbox {

void ConfirmClearPage() {
  if (!AskYesNo(" Do you want to clear this page: ", 11, 15, 1, 3, 15)) return;
  ClearPage();
  ResetEditorState();
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  SetForeground(7);
  SetBackground(0);
  ClearWindow();
  RefreshStatus('A');
}

void ExitToDos() {
  SetCursorShape(CursorHidden);
  if (!AskYesNo(" EXIT TO DOS ", 10, 14, 2, 3, 15)) return;
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  SetBackground(0);
  ClearWindow();
  SetCursorShape(CursorOverwrite);
  SetTypematic(0x2C);
  SetForeground(7);
  SetBackground(0);
  GotoXY(1, 22);
  EndProgram(0);
}

void BindClearAndExitKeys() {
  BindExtendedKey(scan::AltLetter('C'), [](uint8_t) { ConfirmClearPage(); });
  BindExtendedKey(scan::AltLetter('X'), [](uint8_t) { ExitToDos(); });
}

}  // namespace tintbox
