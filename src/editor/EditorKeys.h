// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the editor's own commands are bound.

namespace tintbox {

// The editor's keys in the key table: the cursor, Enter, Ins, Backspace,
// Del, Tab, the view's scrolling, lines and columns, the canvas size, the
// history, clearing and leaving.
void BindEditorKeys();

}  // namespace tintbox
