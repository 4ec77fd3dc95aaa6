// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/UndoRedo.h"

#include <string_view>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/EditSteps.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "editor/TopRowFlash.h"

namespace tintbox {

namespace {

constexpr int NoticeColumn = 64;
constexpr unsigned NoticeMs = 75;

// A held Alt-U (or Alt-R) goes back step after step without waiting for
// each notice: with the next key already there the notice is shown and goes
// at once; the last one, or one key alone, stays its full time.
unsigned NoticeTime() { return KeyIsWaiting() ? 0 : NoticeMs; }

// The page is back as the history left it: redraw it (its backgrounds
// bright or blinking as it has them), say so on the top row,
// and show the cursor and the file name anew.
void ShowChangedPage(std::string_view notice) {
  SetBrightBackgrounds(Page.brightBackgrounds);
  SetCursorShape(CursorHidden);
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  FlashOnTopRow(NoticeColumn, notice, White, Green, NoticeTime());
  RefreshStatus('O');
}

void ShowNothingToDo(std::string_view notice) {
  SetCursorShape(CursorHidden);
  FlashOnTopRow(NoticeColumn, notice, Black, Lightgray, NoticeTime());
  SetCursorShape(InsertModeCursor());
}

}  // namespace

void UndoCommand() {
  if (UndoLastStep()) {
    ShowChangedPage(" UNDO ");
  } else {
    ShowNothingToDo(" NOTHING TO UNDO ");
  }
}

void RedoCommand() {
  if (RedoNextStep()) {
    ShowChangedPage(" REDO ");
  } else {
    ShowNothingToDo(" NOTHING TO REDO ");
  }
}

}  // namespace tintbox
