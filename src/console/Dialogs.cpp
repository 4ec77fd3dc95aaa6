#include "console/Dialogs.h"

#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "editor/EditorState.h"

namespace tintbox {

namespace {

int FirstMarkupColor(uint8_t byte) {
  switch (byte) {
    case 0x01: return 15;
    case 0x03: return 11;
    case 0x05: return 9;
    case 0x08: return 3;
    case 0x13: return 10;
    default: return -1;
  }
}

int SecondMarkupColor(uint8_t byte) {
  switch (byte) {
    case 'a': return 11;
    case 'b': return 10;
    case 'c': return 15;
    case 'd': return 14;
    default: return -1;
  }
}

constexpr uint8_t BoxStyles[3][7] = {
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xC4, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xCD, 0xBC},
    {0xDB, 0xDF, 0xDB, 0xDB, 0xDB, 0xDC, 0xDB},
};

void DrawYesNoButtons(int h, bool yes, uint8_t highlightBackground) {
  GotoXY(h - 6, 2);
  SetBackground(yes ? highlightBackground : 0);
  WriteString(yes ? " YES " : " yes ");
  GotoXY(h + 1, 2);
  SetBackground(yes ? 0 : highlightBackground);
  WriteString(yes ? " no " : " NO ");
}

}  // namespace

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
  SetCursorShape(InsertModeCursor());
}

bool AskYesNo(std::string_view title, uint8_t frameAttribute, uint8_t titleAttribute, uint8_t fillAttribute,
              uint8_t highlightBackground, uint8_t textColor) {
  int w = static_cast<int>(title.size()) + 14;
  int h = w / 2;
  PopUp popUp;
  OpenPopUp(popUp, 40 - h, 10, 40 + h, 14);
  FrameWindow(title, SingleFrame, titleAttribute, frameAttribute);
  FillWindow(0xDB, fillAttribute);
  SetForeground(textColor);
  bool yes = true;
  DrawYesNoButtons(h, yes, highlightBackground);
  uint8_t key;
  do {
    bool extended = false;
    key = ReadKeyCode(&extended);
    if (!extended && key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 32);
    if (extended || key == 'Y' || key == 'N') {
      if (key == 'Y' || key == 'y') {
        yes = true;
      } else if (key == 'N' || key == 'n') {
        yes = false;
      } else if (key == scan::Left || key == scan::Up || key == scan::Right || key == scan::Down) {
        yes = !yes;
      }
      DrawYesNoButtons(h, yes, highlightBackground);
    }
  } while (key != 13 && key != 27);
  ClosePopUp(popUp, true);
  bool answer = key == 13 && yes;
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  PlaceEditingCursor();
  return answer;
}

void DrawBox(int left, int top, int right, int bottom, uint8_t backColor, uint8_t colorA, uint8_t colorB, int style,
             char fillFlag, uint8_t titleFore, uint8_t titleBack, std::string_view title) {
  const uint8_t* chars = BoxStyles[(style >= 1 && style <= 3) ? style - 1 : 0];
  SetCursorShape(CursorHidden);
  if (right >= 79) right = 78;
  SetBackground(backColor);
  SetForeground(colorA);
  GotoXY(left, top);
  WriteChar(chars[0]);
  SetForeground(colorB);
  for (int c = left + 1; c <= right - 1; ++c) {
    GotoXY(c, top);
    WriteChar(chars[1]);
  }
  GotoXY(right, top);
  WriteChar(chars[2]);
  SetForeground(titleFore);
  SetBackground(titleBack);
  GotoXY(left + (right - left - static_cast<int>(title.size())) / 2, top);
  WriteString(title);
  SetBackground(backColor);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    SetForeground(colorA);
    GotoXY(left, row);
    WriteChar(chars[3]);
    if (fillFlag == 'F') {
      for (int c = left + 1; c <= right - 1; ++c) WriteChar(' ');
    }
    SetForeground(colorB);
    GotoXY(right, row);
    WriteChar(chars[3]);
  }
  SetForeground(colorA);
  GotoXY(left, bottom);
  WriteChar(chars[4]);
  for (int c = left + 1; c <= right - 1; ++c) WriteChar(chars[5]);
  SetForeground(colorB);
  WriteChar(chars[6]);
  SetCursorShape(CursorOverwrite);
}

}  // namespace tintbox
