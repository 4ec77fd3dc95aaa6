// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/InsertFlash.h"

#include "console/Colors.h"
#include "console/Console.h"
#include "console/TextWindows.h"
#include "editor/EditorState.h"

namespace tintbox {

void FlashInsertToggle(int column, int row, uint8_t cover, uint8_t coverAttribute) {
  EditorState.insertMode = !EditorState.insertMode;
  WriteTextAt(column, row, EditorState.insertMode ? " INSERT ON  " : " INSERT OFF ", Attribute(White, Red));
  Delay(75);
  WriteCharAt(column, row, 12, cover, coverAttribute);
}

}  // namespace tintbox
