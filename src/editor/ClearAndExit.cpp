// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/ClearAndExit.h"

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"

namespace tintbox {

void ConfirmClearPage() {
  if (!AskYesNo(" Do you want to clear this page: ", {.frameAttribute = Attribute(Lightcyan, Black),
                                                      .titleAttribute = Attribute(White, Black),
                                                      .fillAttribute = Attribute(Blue, Black),
                                                      .highlightBackground = Cyan,
                                                      .textColor = White})) return;
  // Undone, the clear gives the name back too; the clear of a blank new page
  // changes nothing and is no step.
  ClearPage(EditorState.fileName != NewFileName ? &EditorState.fileName : nullptr);
  ResetEditorState();
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  SetForeground(Lightgray);
  SetBackground(Black);
  ClearWindow();
  RefreshStatus('A');
}

void ExitToDos() {
  SetCursorShape(CursorHidden);
  if (!AskYesNo(" EXIT TO DOS ", {.frameAttribute = Attribute(Lightgreen, Black),
                                   .titleAttribute = Attribute(Yellow, Black),
                                   .fillAttribute = Attribute(Green, Black),
                                   .highlightBackground = Cyan,
                                   .textColor = White})) return;
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  SetBackground(Black);
  ClearWindow();
  SetCursorShape(CursorOverwrite);
  SetTypematic(0x2C);
  SetForeground(Lightgray);
  SetBackground(Black);
  GotoXY(1, 22);
  EndProgram(0);
}

}  // namespace tintbox
