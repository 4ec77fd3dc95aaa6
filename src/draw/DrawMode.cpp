// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "draw/Draw.h"
#include "editor/EditorState.h"
#include "editor/EditSteps.h"
#include "editor/KeyTable.h"
#include "editor/MouseActions.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "editor/TopRowFlash.h"
#include "editor/Typing.h"

namespace tintbox {

namespace {

constexpr uint8_t AltD = scan::AltLetter('D');

bool IsHorizontal(uint8_t direction) { return direction == scan::Left || direction == scan::Right; }

// A key that turns the line from one axis to the other only redraws the
// current cell (it becomes the corner); the next key in the new axis moves.
void DrawWithCursorKey(uint8_t direction, uint8_t& previous) {
  auto& s = EditorState;
  bool turning = IsHorizontal(direction) != IsHorizontal(previous);
  if (!turning) StepWithinView(direction, s.cursorColumn, s.cursorRow);
  PlaceLineChar(direction);
  previous = direction;
}

// A drag draws as the cursor keys would, pressed until the cursor is on the
// drag's cell: along one axis while it still has a way to go there, then
// the other, so that a quick diagonal move draws one corner, not a staircase.
void DrawToward(int column, int row, uint8_t& previous) {
  auto& s = EditorState;
  for (;;) {
    const int dx = column - s.cursorColumn, dy = row - s.cursorRow;
    if (dx == 0 && dy == 0) return;
    const bool horizontal = dy == 0 || (dx != 0 && IsHorizontal(previous));
    const uint8_t direction = horizontal ? (dx > 0 ? scan::Right : scan::Left) : (dy > 0 ? scan::Down : scan::Up);
    DrawWithCursorKey(direction, previous);
  }
}

void DrawWithMouse(uint8_t& previous) {
  const MouseEvent event = Console.mouse;
  if (DragFromPage(event)) {
    BeginKeyStep(StepKind::Stroke);  // the whole drag, with the keys' strokes around it, is one step
    DrawToward(DragColumn(event), DragRow(event), previous);
    return;
  }
  BeginKeyStep(StepKind::Command);
  if (!TurnWheel(event)) PutCursorAtPress(event);
  EndKeyStep();
}

}  // namespace

void ToggleDrawMode() {
  auto& s = EditorState;
  s.drawMode = !s.drawMode;
  FlashOnTopRow(64, s.drawMode ? " DRAWING ON " : " DRAWING OFF ", 15, 6, 75);
  GotoXY(s.cursorColumn, s.cursorRow);
}

// Every key of the main loop works here through the shared key table; only
// the cursor keys (which draw) and Alt-D (which leaves) are taken first.
void DrawLoop() {
  uint8_t previous = scan::Up;
  while (EditorState.drawMode) {
    uint8_t key = ReadKeyOrMouse();
    if (MouseRead()) {
      DrawWithMouse(previous);
    } else if (DispatchPastedKey(key)) {
      // laid out as pasted, drawing nothing
    } else if (key == 0) {
      uint8_t code = ReadKey();
      if (scan::IsArrow(code)) {
        BeginKeyStep(StepKind::Stroke);  // a run of drawing keys is one step
        DrawWithCursorKey(code, previous);
      } else if (code == AltD) {
        BeginKeyStep(StepKind::Command);
        ToggleDrawMode();
        EndKeyStep();
      } else {
        DispatchExtended(code);
      }
    } else {
      DispatchCharacter(key);
    }
    RefreshStatus('1');
  }
}

}  // namespace tintbox
