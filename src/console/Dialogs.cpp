// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Dialogs.h"

#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"

namespace tintbox {

namespace {

struct EditingCursorHooks {
  uint16_t (*shape)() = nullptr;
  void (*place)() = nullptr;
};

EditingCursorHooks EditingCursor;

uint16_t EditingCursorShape() { return EditingCursor.shape != nullptr ? EditingCursor.shape() : CursorInsert; }

void ReturnToEditingCursor() {
  if (EditingCursor.place != nullptr) EditingCursor.place();
}

int FirstMarkupColor(uint8_t byte) {
  switch (byte) {
    case 0x01: return White;
    case 0x03: return Lightcyan;
    case 0x05: return Lightblue;
    case 0x08: return Cyan;
    case 0x13: return Lightgreen;
    default: return -1;
  }
}

int SecondMarkupColor(uint8_t byte) {
  switch (byte) {
    case 'a': return Lightcyan;
    case 'b': return Lightgreen;
    case 'c': return White;
    case 'd': return Yellow;
    default: return -1;
  }
}

constexpr uint8_t BoxStyles[3][7] = {
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xC4, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xCD, 0xBC},
    {0xDB, 0xDF, 0xDB, 0xDB, 0xDB, 0xDC, 0xDB},
};

// The buttons' places inside the frame: both on its second row.
constexpr int ButtonRow = 2;
int YesColumn(int h) { return h - 6; }
int NoColumn(int h) { return h + 1; }
constexpr int YesWidth = 5, NoWidth = 4;

// A click on a button: which it was (true, with yes set); false elsewhere.
bool ClickedButton(int h, bool& yes) {
  int column, row;
  if (!PressInWindow(column, row) || row != ButtonRow) return false;
  if (column >= YesColumn(h) && column < YesColumn(h) + YesWidth) {
    yes = true;
  } else if (column >= NoColumn(h) && column < NoColumn(h) + NoWidth) {
    yes = false;
  } else {
    return false;
  }
  ForgetMousePress();
  return true;
}

void DrawYesNoButtons(int h, bool yes, uint8_t highlightBackground) {
  GotoXY(YesColumn(h), ButtonRow);
  SetBackground(yes ? highlightBackground : uint8_t{Black});
  WriteString(yes ? " YES " : " yes ");
  GotoXY(NoColumn(h), ButtonRow);
  SetBackground(yes ? uint8_t{Black} : highlightBackground);
  WriteString(yes ? " no " : " NO ");
}

}  // namespace

void RegisterEditingCursor(uint16_t (*shape)(), void (*place)()) {
  EditingCursor.shape = shape;
  EditingCursor.place = place;
}

void WriteMarkup(std::string_view first, std::string_view second) {
  SetCursorShape(CursorHidden);
  for (char c : first) {
    int color = FirstMarkupColor(static_cast<uint8_t>(c));
    if (color >= 0) {
      SetForeground(static_cast<uint8_t>(color));
    } else {
      WriteChar(static_cast<uint8_t>(c));
    }
  }
  for (char c : second) {
    int color = SecondMarkupColor(static_cast<uint8_t>(c));
    if (color >= 0) {
      SetForeground(static_cast<uint8_t>(color));
    } else {
      WriteChar(static_cast<uint8_t>(c));
    }
  }
  SetCursorShape(EditingCursorShape());
}

bool AskYesNo(std::string_view title, const YesNoColors& colors) {
  int w = static_cast<int>(title.size()) + 14;
  int h = w / 2;
  PopUp popUp;
  OpenPopUp(popUp, 40 - h, 10, 40 + h, 14);
  FrameWindow(title, SingleFrame, colors.titleAttribute, colors.frameAttribute);
  FillWindow(0xDB, colors.fillAttribute);
  SetForeground(colors.textColor);
  bool yes = true;
  DrawYesNoButtons(h, yes, colors.highlightBackground);
  uint8_t key;
  do {
    bool extended = false;
    key = ReadKeyCodeOrMouse(&extended);
    if (MouseRead()) {
      // A click on a button answers with it, as its letter and Enter would.
      if (ClickedButton(h, yes)) {
        DrawYesNoButtons(h, yes, colors.highlightBackground);
        key = 13;
      }
      continue;
    }
    if (!extended) key = UpperCase(key);
    if (extended || key == 'Y' || key == 'N') {
      if (key == 'Y' || key == 'y') {
        yes = true;
      } else if (key == 'N' || key == 'n') {
        yes = false;
      } else if (scan::IsArrow(key)) {
        yes = !yes;
      }
      DrawYesNoButtons(h, yes, colors.highlightBackground);
    }
  } while (key != 13 && key != 27);
  ClosePopUp(popUp, true);
  bool answer = key == 13 && yes;
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  ReturnToEditingCursor();
  return answer;
}

void DrawBox(int left, int top, int right, int bottom, const BoxLook& look, std::string_view title) {
  const uint8_t* chars = BoxStyles[(look.style >= SingleLineBox && look.style <= BlockBox) ? look.style - 1 : 0];
  SetCursorShape(CursorHidden);
  if (right > BoxRightmostColumn) right = BoxRightmostColumn;
  SetBackground(look.backColor);
  SetForeground(look.colorA);
  GotoXY(left, top);
  WriteChar(chars[0]);
  SetForeground(look.colorB);
  for (int c = left + 1; c <= right - 1; ++c) {
    GotoXY(c, top);
    WriteChar(chars[1]);
  }
  GotoXY(right, top);
  WriteChar(chars[2]);
  SetForeground(look.titleFore);
  SetBackground(look.titleBack);
  GotoXY(left + (right - left - static_cast<int>(title.size())) / 2, top);
  WriteString(title);
  SetBackground(look.backColor);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    SetForeground(look.colorA);
    GotoXY(left, row);
    WriteChar(chars[3]);
    if (look.fillFlag == 'F') {
      for (int c = left + 1; c <= right - 1; ++c) WriteChar(' ');
    }
    SetForeground(look.colorB);
    GotoXY(right, row);
    WriteChar(chars[3]);
  }
  SetForeground(look.colorA);
  GotoXY(left, bottom);
  WriteChar(chars[4]);
  for (int c = left + 1; c <= right - 1; ++c) WriteChar(chars[5]);
  SetForeground(look.colorB);
  WriteChar(chars[6]);
  SetCursorShape(CursorOverwrite);
}

}  // namespace tintbox
