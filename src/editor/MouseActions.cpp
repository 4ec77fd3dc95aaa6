// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/MouseActions.h"

#include <algorithm>

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/EditSteps.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/Scrolling.h"

namespace tintbox {

// A narrow page ends before column 80: the view's columns past it are no page.
bool OnPage(const MouseEvent& event) {
  return OnScreen(event) && event.row <= ViewRows && event.column <= ViewedColumns();
}

uint8_t DragColumn(const MouseEvent& event) { return static_cast<uint8_t>(std::min<int>(event.column, ViewedColumns())); }
uint8_t DragRow(const MouseEvent& event) { return static_cast<uint8_t>(std::min<int>(event.row, ViewRows)); }

bool PutCursorAtPress(const MouseEvent& event) {
  if (event.action != MouseAction::Press || !OnPage(event)) return false;
  EditorState.cursorColumn = event.column;
  EditorState.cursorRow = event.row;
  return true;
}

bool DragFromPage(const MouseEvent& event) {
  return event.action == MouseAction::Drag && Console.pressRow >= 1 && Console.pressRow <= ViewRows &&
         Console.pressColumn <= ViewedColumns();
}

bool TurnWheel(const MouseEvent& event) {
  switch (event.action) {
    case MouseAction::WheelUp: ScrollViewWithinPage(-WheelRows); return true;
    case MouseAction::WheelDown: ScrollViewWithinPage(WheelRows); return true;
    // Sideways, over a page wider than the screen.
    case MouseAction::WheelLeft: ScrollViewColumns(-WheelColumns); return true;
    case MouseAction::WheelRight: ScrollViewColumns(WheelColumns); return true;
    default: return false;
  }
}

void DispatchMouse() {
  const MouseEvent event = Console.mouse;
  BeginKeyStep(StepKind::Command);  // a typing run ends here, as with a cursor key
  if (!TurnWheel(event) && !PutCursorAtPress(event) && DragFromPage(event) && EditorKeys.pageDrag != nullptr) {
    // The drag runs until the button goes up; the block it marks starts at
    // the press, where the cursor is.
    const uint8_t column = DragColumn(event), row = DragRow(event);
    if (column != EditorState.cursorColumn || row != EditorState.cursorRow) EditorKeys.pageDrag(column, row);
  }
  EndKeyStep();
}

}  // namespace tintbox
