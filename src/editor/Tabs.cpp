// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/Tabs.h"

#include <cstdint>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/InsertFlash.h"
#include "editor/KeyTable.h"
#include "editor/Typing.h"

namespace tintbox {

namespace {

constexpr uint8_t BlinkingRed = 0x84;

// Inside the frame the n-th choice sits at column 4n + 22 of row 2.
void DrawChoice(uint8_t size, uint8_t back) {
  SetForeground(White);
  SetBackground(back);
  GotoXY(4 * size + 22, 2);
  WriteChar(' ');
  WriteChar(static_cast<uint8_t>('0' + size));
  WriteChar(' ');
}

// Up above Left, a dot and Right, above Down.
void DrawArrowPicture() {
  SetBackground(Cyan);
  GotoXY(51, 4);
  WriteMarkup("\x01\x18");
  GotoXY(49, 5);
  WriteMarkup("\x01\x1b \x13\xfa\x01 \x1a");
  GotoXY(51, 6);
  WriteMarkup("\x01\x19");
}

void ShowPressedArrow(uint8_t scanCode) {
  DrawArrowPicture();
  SetForeground(BlinkingRed);
  SetBackground(Cyan);
  switch (scanCode) {
    case scan::Left: GotoXY(49, 5); WriteChar(0x1B); break;
    case scan::Up: GotoXY(51, 4); WriteChar(0x18); break;
    case scan::Right: GotoXY(53, 5); WriteChar(0x1A); break;
    case scan::Down: GotoXY(51, 6); WriteChar(0x19); break;
  }
}

bool IsSizeDigit(unsigned key) { return key >= '1' && key <= '8'; }

}  // namespace

void TabRight() {
  auto& s = EditorState;
  SetCursorShape(CursorHidden);
  if (s.insertMode) {
    for (int i = 0; i < s.tabSize; ++i) InsertCharacter(s.cursorColumn, s.cursorRow, ' ');
  } else {
    const int last = ViewedColumns();
    s.cursorColumn = static_cast<uint8_t>(s.cursorColumn + s.tabSize > last ? last : s.cursorColumn + s.tabSize);
  }
  SetCursorShape(InsertModeCursor());
}

void TabLeft() {
  auto& s = EditorState;
  s.cursorColumn = static_cast<uint8_t>(s.cursorColumn - s.tabSize < 1 ? 1 : s.cursorColumn - s.tabSize);
}

void TabSetupDialog() {
  auto& s = EditorState;
  PopUp popUp;
  OpenPopUp(popUp, 10, 10, 70, 18);
  FrameWindow(" Tab Setup ", SingleFrame, 15, 11);
  FillWindow(0xDB, Lightblue);
  const uint8_t remembered = s.tabSize;

  DrawArrowPicture();
  SetForeground(Yellow);
  SetBackground(Red);
  GotoXY(6, 5);
  WriteString("Use cursor keys to select tab setting.");
  SetForeground(White);
  SetBackground(Black);
  GotoXY(3, 2);
  WriteString("Select tab setting:");
  for (uint8_t n = 1; n <= 8; ++n) DrawChoice(n, Black);

  unsigned key;
  do {
    DrawChoice(s.tabSize, Cyan);
    // An extended key is taken by its scan code, so the scan codes that equal
    // the digits choose sizes too, and Alt-] (0x1B) acts as Esc.
    bool extended = false;
    key = ReadKeyCode(&extended);
    if (!extended) key = UpperCase(static_cast<uint8_t>(key));
    if (!extended && !IsSizeDigit(key)) continue;
    if (IsSizeDigit(key) || scan::IsArrow(key)) DrawChoice(s.tabSize, Black);
    if (IsSizeDigit(key)) s.tabSize = static_cast<uint8_t>(key - '0');
    if (key == scan::Left || key == scan::Up) {
      s.tabSize = static_cast<uint8_t>(s.tabSize == 1 ? 8 : s.tabSize - 1);
      ShowPressedArrow(static_cast<uint8_t>(key));
    }
    if (key == scan::Right || key == scan::Down) {
      s.tabSize = static_cast<uint8_t>(s.tabSize == 8 ? 1 : s.tabSize + 1);
      ShowPressedArrow(static_cast<uint8_t>(key));
    }
    if (key == scan::Ins) FlashInsertToggle(2, 7, 0xDB, Attribute(Lightblue, Black));
  } while (key != key::Enter && key != key::Esc);

  if (key == key::Esc) s.tabSize = remembered;
  ClosePopUp(popUp, true);
  PlaceEditingCursor();
}

}  // namespace tintbox
