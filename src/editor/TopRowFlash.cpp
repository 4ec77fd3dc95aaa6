// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/TopRowFlash.h"

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"

namespace tintbox {

void FlashOnTopRow(int column, std::string_view text, uint8_t fore, uint8_t back, unsigned ms) {
  GotoXY(column, 1);
  SetForeground(fore);
  SetBackground(back);
  WriteString(text);
  GotoXY(EditorState.cursorColumn, EditorState.cursorRow);
  Delay(ms);
  for (int c = column; c <= ViewColumns; ++c) DrawCell(c, 1);
}

}  // namespace tintbox
