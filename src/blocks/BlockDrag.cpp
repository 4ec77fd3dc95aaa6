// SPDX-License-Identifier: GPL-2.0-or-later
// Marking a block with the mouse: the press is one corner, the pointer the
// other, in whichever direction the drag goes.
#include <algorithm>

#include "blocks/BlockPrompt.h"
#include "blocks/Blocks.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/MouseActions.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"

namespace tintbox {

namespace {

struct Block {
  uint8_t col1, row1, col2, row2;
};

Block Spanning(uint8_t anchorColumn, uint8_t anchorRow, uint8_t column, uint8_t row) {
  return Block{std::min(anchorColumn, column), std::min(anchorRow, row), std::max(anchorColumn, column),
               std::max(anchorRow, row)};
}

// Only the cells whose look changes are drawn again: the ones that left the
// block, then the block.
void MoveHighlight(const Block& from, const Block& to) {
  for (int row = from.row1; row <= from.row2; ++row)
    for (int column = from.col1; column <= from.col2; ++column)
      if (column < to.col1 || column > to.col2 || row < to.row1 || row > to.row2)
        RepaintCells(column, row, column, row, 'N');
  RepaintCells(to.col1, to.row1, to.col2, to.row2, 'B');
}

}  // namespace

void MarkBlockByDrag(uint8_t column, uint8_t row) {
  SnapshotView();  // Copy and Move read their source here, as after the block keys
  const uint8_t anchorColumn = EditorState.cursorColumn, anchorRow = EditorState.cursorRow;
  Block block = Spanning(anchorColumn, anchorRow, column, row);
  RepaintCells(block.col1, block.row1, block.col2, block.row2, 'B');
  SetCursorShape(CursorHidden);
  for (;;) {
    uint8_t key = ReadKeyOrMouse();
    if (!MouseRead()) {
      if (key == 0) {
        ReadKey();  // extended keys do nothing here
      } else if (key == key::Esc) {
        RepaintCells(block.col1, block.row1, block.col2, block.row2, 'N');
        RefreshStatus('O');
        return;
      }
      continue;
    }
    const MouseEvent& event = Console.mouse;
    if (event.action == MouseAction::Drag) {
      const Block next = Spanning(anchorColumn, anchorRow, DragColumn(event), DragRow(event));
      MoveHighlight(block, next);
      block = next;
    } else if (event.action != MouseAction::Release && event.action != MouseAction::Press) {
      continue;  // the wheel does not move the view under a block being marked
    } else {
      // The button went up (or came down again, its release lost): the block is marked.
      ForgetMousePress();
      break;
    }
  }
  ChooseBlockCommand(block.col1, block.row1, block.col2, block.row2);
}

}  // namespace tintbox
