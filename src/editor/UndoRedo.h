// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Alt-U and Alt-R: take back the last change to the page, or make it again.
namespace tintbox {

void UndoCommand();
void RedoCommand();

}  // namespace tintbox
