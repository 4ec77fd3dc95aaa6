// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/UiTest.h"

#include "editor/StatusLine.h"

namespace tintbox::testing {

ConsoleSnapshot TakeSnapshot() {
  return ConsoleSnapshot{Console.screen, Console.textAttr,
                         {Console.windowLeft, Console.windowTop, Console.windowRight, Console.windowBottom}};
}

void ExpectSameConsole(const ConsoleSnapshot& before, const ConsoleSnapshot& after) {
  int differing = 0;
  for (int i = 0; i < ScreenCells; ++i) differing += before.screen.cells[i] != after.screen.cells[i];
  EXPECT_EQ(differing, 0) << "cells differ";
  EXPECT_EQ(after.screen.cursorX, before.screen.cursorX);
  EXPECT_EQ(after.screen.cursorY, before.screen.cursorY);
  EXPECT_EQ(after.screen.cursorShape, before.screen.cursorShape);
  EXPECT_EQ(after.textAttr, before.textAttr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after.window[i], before.window[i]);
}

void UiTest::PaintBusyPage() {
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column)
      SetCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), static_cast<uint8_t>((column + row) % 16),
              static_cast<uint8_t>(row % 8), static_cast<uint8_t>('A' + (column * 7 + row) % 26));
  RepaintCells(1, 1, 80, 24, 'N');
  EditorState.foreColor = 14;
  EditorState.backColor = 4;
  EditorState.cursorColumn = 23;
  EditorState.cursorRow = 17;
  StartEditing();
}

}  // namespace tintbox::testing
