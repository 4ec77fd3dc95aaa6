// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The canvas size: the page's width and height, set in a dialog (Alt-W).
namespace tintbox {

// The dialog's screen: two fields with the size they start from. True, with
// the size, when Enter gave one within the limits; false on Esc.
bool AskCanvasSize(int& width, int& height);
// Alt-W: the dialog, then the page at its new size as one step of the
// history; shrinking over used cells asks first, saying how many go.
void CanvasSizeCommand();

}  // namespace tintbox
