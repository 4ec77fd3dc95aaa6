// SPDX-License-Identifier: GPL-2.0-or-later
// Every key of the editor's own commands, bound in one place.
#include "editor/EditorKeys.h"

#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/CanvasSize.h"
#include "editor/ClearAndExit.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/LinesColumns.h"
#include "editor/MainLoop.h"
#include "editor/PageView.h"
#include "editor/Scrolling.h"
#include "editor/Tabs.h"
#include "editor/Typing.h"
#include "editor/UndoRedo.h"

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
  S.cursorRow = ViewRows;
  GotoXY(S.cursorColumn, S.cursorRow);
}
void EnterKey(uint8_t) {
  if (S.cursorRow < ViewRows) ++S.cursorRow;
  GotoXY(S.cursorColumn, S.cursorRow);
}
void InsKey(uint8_t) { ToggleInsertMode(); }
void BackspaceKey(uint8_t) { DeleteLeft(S.cursorColumn, S.cursorRow); }
void DelKey(uint8_t) { DeleteCharacter(S.cursorColumn, S.cursorRow); }
void Nothing(uint8_t) {}

void BindCursorKeys() {
  BindKey(key::Backspace, BackspaceKey);
  BindKey(key::Esc, Nothing);  // the menu bar's, when the menus are bound
  BindKey(key::Enter, EnterKey);
  for (uint8_t arrow : {scan::Up, scan::Down, scan::Left, scan::Right}) BindExtendedKey(arrow, CursorStep);
  BindExtendedKey(scan::Home, CursorHome);
  BindExtendedKey(scan::End, CursorEnd);
  BindExtendedKey(scan::PgUp, CursorTop);
  BindExtendedKey(scan::PgDn, CursorBottom);
  BindExtendedKey(scan::Ins, InsKey);
  BindExtendedKey(scan::Del, DelKey);
  BindKey(key::Tab, [](uint8_t) { TabRight(); });
  BindExtendedKey(scan::ShiftTab, [](uint8_t) { TabLeft(); });
  BindExtendedKey(scan::AltLetter('T'), [](uint8_t) { TabSetupDialog(); });
}

// Up and down the page's rows, left and right along its columns.
void BindScrollKeys() {
  const auto up = [](uint8_t) { ScrollView(-1); };
  const auto down = [](uint8_t) { ScrollView(1); };
  BindExtendedKey(scan::CtrlUp, up);
  BindExtendedKey(scan::AltUp, up);
  BindExtendedKey(scan::CtrlDown, down);
  BindExtendedKey(scan::AltDown, down);
  BindExtendedKey(scan::AltPgUp, [](uint8_t) { ScrollView(-ScrollPageRows); });
  BindExtendedKey(scan::AltPgDn, [](uint8_t) { ScrollView(ScrollPageRows); });
  BindExtendedKey(scan::CtrlEnd, [](uint8_t) { GoToLastUsedRow(); });
  BindExtendedKey(scan::AltEnd, [](uint8_t) { GoToLastUsedRow(); });
  const auto left = [](uint8_t) { ScrollViewColumns(-1); };
  const auto right = [](uint8_t) { ScrollViewColumns(1); };
  const auto pageLeft = [](uint8_t) { ScrollViewColumns(-ScrollPageColumns); };
  const auto pageRight = [](uint8_t) { ScrollViewColumns(ScrollPageColumns); };
  const auto leftEdge = [](uint8_t) { GoToLeftEdge(); };
  BindExtendedKey(scan::AltLeft, left);
  BindExtendedKey(scan::AltComma, left);
  BindExtendedKey(scan::AltRight, right);
  BindExtendedKey(scan::AltPeriod, right);
  BindExtendedKey(scan::F11, pageLeft);
  BindExtendedKey(scan::ShiftF11, pageLeft);
  BindExtendedKey(scan::F12, pageRight);
  BindExtendedKey(scan::ShiftF12, pageRight);
  BindExtendedKey(scan::AltHome, leftEdge);
  BindExtendedKey(scan::CtrlF11, leftEdge);
}

// The commands on the whole page: its lines and columns, its size, its
// history; clearing it and leaving.
void BindPageKeys() {
  BindExtendedKey(scan::AltLetter('Y'), [](uint8_t) { DeleteLine(); });
  BindExtendedKey(scan::AltLetter('I'), [](uint8_t) { InsertLine(); });
  BindExtendedKey(scan::AltMinus, [](uint8_t) { DeleteColumn(); });
  BindExtendedKey(scan::AltEquals, [](uint8_t) { InsertColumn(); });
  BindExtendedKey(scan::AltLetter('W'), [](uint8_t) { CanvasSizeCommand(); });
  BindHistoryKey(scan::AltLetter('U'), [](uint8_t) { UndoCommand(); });
  BindHistoryKey(scan::AltLetter('R'), [](uint8_t) { RedoCommand(); });
  BindExtendedKey(scan::AltLetter('C'), [](uint8_t) { ConfirmClearPage(); });
  BindExtendedKey(scan::AltLetter('X'), [](uint8_t) { ExitToDos(); });
}

}  // namespace

void BindEditorKeys() {
  BindCursorKeys();
  BindScrollKeys();
  BindPageKeys();
}

}  // namespace tintbox
