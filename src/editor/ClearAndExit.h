// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Clearing the page and leaving the program, each after a yes.

namespace tintbox {

// Asks, and on yes clears the page and resets the editing state.
void ConfirmClearPage();
// Asks, and on yes ends the program with exit code 0; on no returns.
void ExitToDos();

}  // namespace tintbox
