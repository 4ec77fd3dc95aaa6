// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pieces shared by the commands' dialogs (colours, character sets, fonts, the
// SAUCE record): each is a framed pop-up over rows 1..24 whose positions are
// relative to the inside of the frame.
#include <cstdint>

#include "console/Colors.h"
#include "console/TextWindows.h"

namespace tintbox {

constexpr uint8_t DialogTextAttr = Attribute(White, Black);  // titles and the dialogs' own text
constexpr uint8_t DialogFrameAttr = Attribute(Cyan, Black);

// Opens the pop-up over rows 1..24, frames it with the title and blacks out the inside.
void OpenDialog(PopUp& popUp, const char* title);
// Closes it and puts back what it covered; the window is the full screen afterwards.
void CloseDialog(PopUp& popUp);

// Reads a key. An extended key gives its scan code, which the dialogs compare
// with the same values as characters. The cursor keeps the shape the status
// refresh and the markup writer gave it: that of the insert mode.
uint8_t ReadDialogKey(bool& extended);
// The same with the mouse: a click comes as 0, with the cell inside the frame
// in column and row (both 0 for any other mouse event, which does nothing).
uint8_t ReadDialogKey(bool& extended, int& column, int& row);

// Redraws a status-line section from inside the dialog.
void RefreshStatusFromDialog(uint8_t code);

}  // namespace tintbox
