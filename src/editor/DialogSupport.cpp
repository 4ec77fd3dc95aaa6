// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/DialogSupport.h"

#include "console/Console.h"
#include "console/TextWindows.h"
#include "editor/EditorState.h"
#include "editor/StatusLine.h"

namespace tintbox {

namespace {

// The inside of the frame of a pop-up over rows 1..24.
void SetDialogWindow() { SetWindow(2, 2, ScreenColumns - 1, ScreenRows - 2); }

}  // namespace

void OpenDialog(PopUp& popUp, const char* title) {
  OpenPopUp(popUp, 1, 1, ScreenColumns, ScreenRows - 1);
  FrameWindow(title, SingleFrame, DialogTextAttr, DialogFrameAttr);
  FillWindow(0xDB, Attribute(Black, Black));
}

void CloseDialog(PopUp& popUp) {
  SetDialogWindow();  // unframing must start from the inside of the frame
  ClosePopUp(popUp, true);
}

uint8_t ReadDialogKey(bool& extended) { return ReadKeyCode(&extended); }

uint8_t ReadDialogKey(bool& extended, int& column, int& row) {
  column = row = 0;
  uint8_t key = ReadKeyCodeOrMouse(&extended);
  if (MouseRead() && PressInWindow(column, row)) ForgetMousePress();
  return key;
}

void RefreshStatusFromDialog(uint8_t code) {
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  RefreshStatus(code);
  SetDialogWindow();
}

}  // namespace tintbox
