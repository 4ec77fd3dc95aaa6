// SPDX-License-Identifier: GPL-2.0-or-later
// The animated title: the logo sweeps across a blue panel, the screen is
// wiped from the centre outward, and the tip box waits for a key.
#include <array>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/TextWindows.h"
#include "ui/Ui.h"

namespace tintbox {

namespace {

// The rows the animation draws from, filled by LoadLogo.
std::array<LogoRow, LogoRowCount> WorkingLogo;

constexpr unsigned PassWait = 7, WipeWait = 15;

// Logo row k (1-based) at column c, drawn on screen row k + 1 when c lies on
// the logo and on the screen.
void DrawLogoCell(int k, int column, uint8_t attribute) {
  if (column < 1 || column > LogoWidth || column > ScreenColumns) return;
  WriteCharAt(column, k + 1, 1, WorkingLogo[k - 1][column - 1], attribute);
}

// One pass of step s: each logo row k gets its columns s-k-1 and s-k-2, so
// every row's front lags one column behind the row above.
void DrawLogoPass(int s, uint8_t fore) {
  uint8_t attribute = Attribute(fore, Black);
  Delay(PassWait);
  DrawLogoCell(1, s - 2, attribute);
  for (int o = 3; o <= 9; ++o) {
    DrawLogoCell(o - 2, s - o, attribute);
    DrawLogoCell(o - 1, s - o, attribute);
  }
  DrawLogoCell(8, s - 10, attribute);
}

}  // namespace

void LoadLogo() { WorkingLogo = LogoRows; }

void AnimateLogo(char direction, char palette) {
  SetCursorShape(CursorHidden);
  const int n = LogoWidth;
  uint8_t firstPass = Lightblue;
  uint8_t secondPass = palette == 'L' ? Blue : Lightblue;
  auto step = [&](int s) {
    DrawLogoPass(s, firstPass);
    DrawLogoPass(s, secondPass);
  };
  if (direction == 'R') {
    for (int s = 1; s < n + 6; ++s) step(s);
  } else {
    for (int s = n + 6; s > 1; --s) step(s);
  }
  SetCursorShape(CursorOverwrite);
}

void WipeFromCentre(int centre, int top, int bottom, int leftReach, int rightReach, uint8_t back, uint8_t fore,
                    uint8_t character) {
  SetCursorShape(CursorHidden);
  SetForeground(fore);
  SetBackground(back);
  // Cells are written straight into video memory in the console's colours: an
  // ordinary write at the bottom-right corner would scroll the screen.
  for (int i = 0; i <= leftReach || i <= rightReach; ++i) {
    Delay(WipeWait);
    for (int row = top; row <= bottom; ++row) {
      if (i <= leftReach && centre - i >= 1 && centre - i <= ScreenColumns)
        WriteCharAt(centre - i, row, 1, character, Console.textAttr);
      if (i <= rightReach && centre + i >= 1 && centre + i <= ScreenColumns)
        WriteCharAt(centre + i, row, 1, character, Console.textAttr);
    }
  }
  SetCursorShape(CursorOverwrite);
  GotoXY(1, 1);
}

void StartupSequence() {
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  SetForeground(Lightgray);
  SetBackground(Black);
  ClearWindow();
  LoadLogo();
  // DrawBox narrows the right column to 78: the panel covers columns 1..78.
  DrawBox(1, 11, ScreenColumns, ScreenRows - 1, TitlePanelLook, "");
  AnimateLogo('L', 'L');
  AnimateLogo('R', 'P');
  WipeFromCentre(40, 12, 23, 35, 32, 1, 15, 0x20);
  WipeFromCentre(40, 1, 25, 41, 41, 0, 7, 0x20);
  TipBox();
}

}  // namespace tintbox
