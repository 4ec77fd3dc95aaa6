// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key loops' side of the history: each key opens or joins a step, handing
// the history where the editing is, and undo and redo put the editing back
// where the history says it was.
#include "document/History.h"

namespace tintbox {

// Before a key runs: continues the open run when the key is of its kind,
// otherwise closes the open step and opens one for this key.
void BeginKeyStep(StepKind kind);
// After a key has run: a command's step is closed; a run stays open.
void EndKeyStep();
// Closes the open step.
void CloseStep();
// Put the Page back as before the last done step, or again as after the
// first undone one, with the cursor, the view and, for a load, the file
// name. False when there is none. They draw nothing.
bool UndoLastStep();
bool RedoNextStep();

}  // namespace tintbox
