// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/TextWindows.h"

#include <algorithm>

#include "console/Console.h"

namespace tintbox {

namespace {

int WindowWidth() { return Console.windowRight - Console.windowLeft + 1; }
int WindowHeight() { return Console.windowBottom - Console.windowTop + 1; }

// The screen address of a window position and the cells left in its row, or
// 0 cells when the position lies outside the window.
int CellsFrom(int column, int row, int count, int& x, int& y) {
  x = Console.windowLeft + column - 1;
  y = Console.windowTop + row - 1;
  if (column < 1 || row < 1 || count <= 0 || x > Console.windowRight || y > Console.windowBottom) return 0;
  return std::min(count, Console.windowRight - x + 1);
}

}  // namespace

void SaveWindowState(WindowState& state) {
  state.left = Console.windowLeft;
  state.top = Console.windowTop;
  state.right = Console.windowRight;
  state.bottom = Console.windowBottom;
  state.cursorColumn = static_cast<uint8_t>(WhereX());
  state.cursorRow = static_cast<uint8_t>(WhereY());
  state.attribute = Console.textAttr;
}

void RestoreWindowState(const WindowState& state) {
  SetWindow(state.left + 1, state.top + 1, state.right + 1, state.bottom + 1);
  GotoXY(state.cursorColumn, state.cursorRow);
  SetTextAttribute(state.attribute);
}

uint16_t WindowBytes() { return static_cast<uint16_t>(WindowWidth() * WindowHeight() * 2); }

void SaveWindowText(WindowText& buffer) {
  buffer.resize(WindowBytes());
  size_t i = 0;
  for (int y = Console.windowTop; y <= Console.windowBottom; ++y) {
    for (int x = Console.windowLeft; x <= Console.windowRight; ++x) {
      uint16_t word = VideoWord(x, y);
      buffer[i++] = static_cast<uint8_t>(word & 0xFF);
      buffer[i++] = static_cast<uint8_t>(word >> 8);
    }
  }
}

void RestoreWindowText(const WindowText& buffer) {
  size_t i = 0;
  for (int y = Console.windowTop; y <= Console.windowBottom; ++y) {
    for (int x = Console.windowLeft; x <= Console.windowRight; ++x) {
      if (i + 1 >= buffer.size()) return;  // a buffer of another shape
      VideoCell(x, y) = static_cast<uint16_t>(buffer[i] | buffer[i + 1] << 8);
      i += 2;
      if (!Console.hiddenOwnColors.empty()) {
        auto hidden = Console.hiddenOwnColors.find(static_cast<uint32_t>(y * ScreenColumns + x));
        if (hidden == Console.hiddenOwnColors.end()) continue;
        if (hidden->second.word == VideoWord(x, y)) Console.screen.ownColors.insert_or_assign(hidden->first, hidden->second);
        Console.hiddenOwnColors.erase(hidden);
      }
    }
  }
}

void FillWindow(uint8_t character, uint8_t attribute) {
  for (int row = 1; row <= WindowHeight(); ++row) WriteCharAt(1, row, WindowWidth(), character, attribute);
}

void WriteTextAt(int column, int row, std::string_view text, uint8_t attribute) {
  int x, y;
  int n = CellsFrom(column, row, static_cast<int>(text.size()), x, y);
  for (int i = 0; i < n; ++i) VideoCell(x + i, y) = static_cast<uint16_t>(attribute << 8 | static_cast<uint8_t>(text[i]));
  if (n > 0) ForgetOwnColors(x, x + n - 1, y);
}

void WriteCharAt(int column, int row, int count, uint8_t character, uint8_t attribute) {
  int x, y;
  int n = CellsFrom(column, row, count, x, y);
  for (int i = 0; i < n; ++i) VideoCell(x + i, y) = static_cast<uint16_t>(attribute << 8 | character);
  if (n > 0) ForgetOwnColors(x, x + n - 1, y);
}

void FrameWindow(std::string_view title, const FrameChars& frame, uint8_t titleAttribute, uint8_t frameAttribute) {
  int w = WindowWidth();
  int h = WindowHeight();
  if (title.size() > 63) title = title.substr(0, 63);
  WriteCharAt(1, 1, 1, frame[0], frameAttribute);
  WriteCharAt(2, 1, w - 2, frame[1], frameAttribute);
  WriteCharAt(w, 1, 1, frame[2], frameAttribute);
  if (static_cast<int>(title.size()) > w - 2) title = title.substr(0, static_cast<size_t>(std::max(w - 2, 0)));
  WriteTextAt((w - static_cast<int>(title.size())) / 2 + 1, 1, title, titleAttribute);
  for (int row = 2; row <= h - 1; ++row) {
    WriteCharAt(1, row, 1, frame[3], frameAttribute);
    WriteCharAt(w, row, 1, frame[4], frameAttribute);
  }
  WriteCharAt(1, h, 1, frame[5], frameAttribute);
  WriteCharAt(2, h, w - 2, frame[6], frameAttribute);
  WriteCharAt(w, h, 1, frame[7], frameAttribute);
  // The corners move directly: framing never moves the cursor.
  if (w > 2 && h > 2) {
    ++Console.windowLeft;
    ++Console.windowTop;
    --Console.windowRight;
    --Console.windowBottom;
  }
}

void UnframeWindow() {
  if (Console.windowLeft == 0 || Console.windowTop == 0 || Console.windowRight == ScreenColumns - 1 ||
      Console.windowBottom == ScreenRows - 1)
    return;  // already the size of the screen on some side
  --Console.windowLeft;
  --Console.windowTop;
  ++Console.windowRight;
  ++Console.windowBottom;
}

void OpenPopUp(PopUp& popUp, int left, int top, int right, int bottom) {
  SaveWindowState(popUp.state);
  SetWindow(left, top, right, bottom);
  SaveWindowText(popUp.text);
}

void ClosePopUp(PopUp& popUp, bool framed) {
  if (framed) UnframeWindow();
  RestoreWindowText(popUp.text);
  popUp.text.clear();
  popUp.text.shrink_to_fit();
  RestoreWindowState(popUp.state);
  SetWindow(1, 1, ScreenColumns, ScreenRows);
}

void SaveScreen(PopUp& save) {
  SaveWindowState(save.state);
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  SaveWindowText(save.text);
}

void RestoreScreen(PopUp& save) {
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  RestoreWindowText(save.text);
  save.text.clear();
  save.text.shrink_to_fit();
  RestoreWindowState(save.state);
}

}  // namespace tintbox
