// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/Program.h"

#include "blocks/Blocks.h"
#include "console/Console.h"
#include "draw/Draw.h"
#include "editor/CanvasSize.h"
#include "editor/ClearAndExit.h"
#include "editor/EditorKeys.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/LinesColumns.h"
#include "editor/MainLoop.h"
#include "editor/PageView.h"
#include "editor/Scrolling.h"
#include "editor/StatusLine.h"
#include "editor/Tabs.h"
#include "editor/UndoRedo.h"
#include "files/Files.h"
#include "fonts/Fonts.h"
#include "pen/Pen.h"
#include "ui/Ui.h"

namespace tintbox {

void BindAllKeys() {
  ClearKeyBindings();
  BindEditorKeys();
  BindPenKeys();
  BindDrawKeys();
  BindFontKeys();
  BindBlockKeys();
  BindFileKeys();
  BindUiKeys();
}

void AskToLeave() {
  ConsoleState saved = Console;
  ExitToDos();
  Console = saved;
  Console.device->Show(Console.screen);
}

namespace {

void StartConsoleAndKeys(ConsoleDevice& device) {
  StartConsole(device);
  SetBreakChecking(false);
  BindAllKeys();
  // The page is blank from the very start, so that an end during the title
  // finds nothing to rescue.
  ClearPage();
}

}  // namespace

void StartEditor(ConsoleDevice& device) {
  StartConsoleAndKeys(device);
  ResetEditorState();
}

void RunProgram(ConsoleDevice& device) {
  StartEditor(device);
  StartupSequence();
  ClearPage();
  RefreshStatus('A');
  MainLoop();
}

void RunProgramOnPage(ConsoleDevice& device, StartPage start) {
  StartConsoleAndKeys(device);
  // The file's page is the first thing drawn, with its name and the status
  // line's start; the keyboard's pause of the editing state's reset comes
  // before it, once.
  InstallOpenedPage(start.name, std::move(start.page));
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  RefreshStatus('A');
  ShowOpenNotices(start.notices);
  if (start.beforeMainLoop != nullptr) start.beforeMainLoop();
  MainLoop();
}

}  // namespace tintbox
