// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/EditSteps.h"

#include <algorithm>

#include "editor/EditorState.h"

namespace tintbox {

namespace {

EditPlace CurrentPlace() {
  return EditPlace{EditorState.cursorColumn, static_cast<uint16_t>(PageRowOf(EditorState.cursorRow)), Page.viewTop,
                   Page.viewLeft};
}

// The view from its top row, the cursor on its page row, kept on the screen.
void ShowPlace(const EditPlace& place) {
  SetViewTop(place.viewTop);
  SetViewLeft(place.viewLeft);
  EditorState.cursorColumn = static_cast<uint8_t>(std::clamp<int>(place.column, 1, ViewedColumns()));
  EditorState.cursorRow = static_cast<uint8_t>(std::clamp(place.pageRow - Page.viewTop + 1, 1, ViewRows));
}

bool PutBack(bool (*step)(EditPlace&, std::string&)) {
  EditPlace place = CurrentPlace();
  if (!step(place, EditorState.fileName)) return false;
  ShowPlace(place);
  return true;
}

}  // namespace

void BeginKeyStep(StepKind kind) { BeginStep(kind, CurrentPlace()); }

void EndKeyStep() {
  if (CommandStepOpen()) CloseOpenStep(CurrentPlace());
}

void CloseStep() { CloseOpenStep(CurrentPlace()); }

bool UndoLastStep() { return PutBack(UndoStep); }
bool RedoNextStep() { return PutBack(RedoStep); }

}  // namespace tintbox
