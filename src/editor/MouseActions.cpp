#include "editor/MouseActions.h"

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/EditSteps.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/Scrolling.h"

namespace tintbox {

bool OnPage(const MouseEvent& event) { return OnScreen(event) && event.row <= ViewRows; }

bool PutCursorAtPress(const MouseEvent& event) {
  if (event.action != MouseAction::Press || !OnPage(event)) return false;
  EditorState.cursorColumn = event.column;
  EditorState.cursorRow = event.row;
  return true;
}

bool DragFromPage(const MouseEvent& event) {
  return event.action == MouseAction::Drag && Console.pressRow >= 1 && Console.pressRow <= ViewRows;
}

bool TurnWheel(const MouseEvent& event) {
  switch (event.action) {
    case MouseAction::WheelUp: ScrollViewWithinPage(-WheelRows); return true;
    case MouseAction::WheelDown: ScrollViewWithinPage(WheelRows); return true;
    // Sideways: the page is as wide as the screen, so there is nowhere to go.
    case MouseAction::WheelLeft:
    case MouseAction::WheelRight: return true;
    default: return false;
  }
}

void DispatchMouse() {
  const MouseEvent event = Console.mouse;
  BeginKeyStep(StepKind::Command);  // a typing run ends here, as with a cursor key
  if (!TurnWheel(event) && !PutCursorAtPress(event) && DragFromPage(event) && EditorKeys.pageDrag != nullptr) {
    // The drag runs until the button goes up; the block it marks starts at
    // the press, where the cursor is.
    const uint8_t row = event.row > ViewRows ? ViewRows : event.row;
    if (event.column != EditorState.cursorColumn || row != EditorState.cursorRow) EditorKeys.pageDrag(event.column, row);
  }
  EndKeyStep();
}

}  // namespace tintbox
