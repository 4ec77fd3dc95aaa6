// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/Blocks.h"

#include <string_view>

#include "blocks/BlockPrompt.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"

namespace tintbox {

namespace {

// Literals are split wherever a hex escape would swallow the letter after it.
constexpr std::string_view CopyPrompt =
    "\x13Move block to a position and press \x05[\x01" "ENTER\x05]\x08 to copy   -\x05[\x01" "ESC\x05] \x03quits";
constexpr std::string_view MovePrompt =
    "\x13Move block to a position and press \x05[\x01" "ENTER\x05]\x08 to move   -\x05[\x01" "ESC\x05] \x03quits";

// Slides the highlighted outline of a w x h block (w and h less one) until ENTER
// or ESC, redrawing only the edges that change. The editing cursor follows the
// outline's upper-left corner (pc, pr). True on ENTER.
bool SlideOutline(uint8_t& pc, uint8_t& pr, uint8_t w, uint8_t h) {
  for (;;) {
    uint8_t code = ReadKeyCode();
    const uint8_t oc = pc;
    const uint8_t orow = pr;
    switch (code) {
      case scan::Up:
        if (pr > 1) {
          --pr;
          RepaintCells(pc, orow + h, pc + w, orow + h, 'N');
          RepaintCells(pc, pr, pc + w, pr, 'B');
        }
        break;
      case scan::Down:
        if (pr + h < ViewRows) {
          ++pr;
          RepaintCells(pc, orow, pc + w, orow, 'N');
          RepaintCells(pc, pr + h, pc + w, pr + h, 'B');
        }
        break;
      case scan::Left:
        if (pc > 1) {
          --pc;
          RepaintCells(oc + w, pr, oc + w, pr + h, 'N');
          RepaintCells(pc, pr, pc, pr + h, 'B');
        }
        break;
      case scan::Right:
        if (pc + w < ViewedColumns()) {
          ++pc;
          RepaintCells(oc, pr, oc, pr + h, 'N');
          RepaintCells(pc + w, pr, pc + w, pr + h, 'B');
        }
        break;
      default: break;
    }
    EditorState.cursorColumn = pc;
    EditorState.cursorRow = pr;
    RefreshStatus('1');
    if (code == key::Enter) return true;
    if (code == key::Esc) return false;
  }
}

void CopyOrMoveBlock(bool move, uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  const uint8_t w = static_cast<uint8_t>(col2 - col1);
  const uint8_t h = static_cast<uint8_t>(row2 - row1);
  uint8_t pc = col1;
  uint8_t pr = row1;
  SetCursorShape(CursorHidden);
  RepaintCells(pc, pr, pc + w, pr + h, 'B');
  ShowPromptLine(move ? MovePrompt : CopyPrompt);
  GotoXY(pc, pr);
  SetCursorShape(CursorOverwrite);
  if (!SlideOutline(pc, pr, w, h)) {
    RepaintCells(pc, pr, pc + w, pr + h, 'N');
    return;
  }
  SetCursorShape(CursorHidden);
  if (move) {
    for (uint8_t c = col1; c <= col2; ++c) {
      for (uint8_t r = row1; r <= row2; ++r) {
        SetBlankCell(c, r);
        DrawCell(c, r);
      }
    }
  }
  // The source is read from the snapshot, so it may overlap the destination in any way.
  for (uint8_t x = pc; x <= pc + w; ++x) {
    for (uint8_t y = pr; y <= pr + h; ++y) {
      CopyCell(PageSnapshot, static_cast<uint8_t>(col1 + x - pc), static_cast<uint8_t>(row1 + y - pr), x, y);
      DrawCell(x, y);
    }
  }
  SetCursorShape(InsertModeCursor());
}

}  // namespace

void CopyBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  CopyOrMoveBlock(false, col1, row1, col2, row2);
}

void MoveBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  CopyOrMoveBlock(true, col1, row1, col2, row2);
}

}  // namespace tintbox
