// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/Blocks.h"

#include "console/Console.h"
#include "editor/PageView.h"
#include "editor/Typing.h"

namespace tintbox {

void EraseBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  SetCursorShape(CursorHidden);
  for (uint8_t c = col1; c <= col2; ++c) {
    for (uint8_t r = row1; r <= row2; ++r) {
      SetBlankCell(c, r);
      DrawCell(c, r);
    }
  }
}

// Each row of the block closes up: what lies right of the block, to the
// page's edge, slides to col1 and blanks (copies of the blank column past
// the edge) fill the row's right end.
void DeleteBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  SetCursorShape(CursorHidden);
  for (uint8_t r = row1; r <= row2; ++r)
    for (int n = col2 - col1 + 1; n > 0; --n) DeleteCharacter(col1, r);
}

}  // namespace tintbox
