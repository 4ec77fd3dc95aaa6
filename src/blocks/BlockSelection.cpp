// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/Blocks.h"

#include "blocks/BlockPrompt.h"
#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"

namespace tintbox {

namespace {

// Literals are split wherever a hex escape would swallow the letter after it.
constexpr std::string_view FirstCornerPrompt =
    "\x13Move cursor to the upper left block and press \x05[\x01SPACE\x05]\x08-\x05[\x01" "ESC\x05] \x03quits";
constexpr std::string_view SecondCornerPrompt =
    "\x13Move cursor to the lower right block and press \x05[\x01SPACE\x05]\x08-\x05[\x01" "ESC\x05] \x03quits";
constexpr std::string_view CommandPrompt =
    "\x13" "C\x03opy \x13M\x03ove \x13" "F\x03ill \x13T\x03" "ext \x13" "E\x03rase \x13" "D\x03" "elete \x13R\x03" "eplace "
    "\x08-\x05[\x01" "ESC\x05] \x03quits";

void RefusedMove() { Beep(1000, 1); }

struct Corners {
  uint8_t col1, row1, col2, row2;
};

// Moves the first corner until SPACE (true) or ESC (false). Nothing is highlighted.
bool MarkFirstCorner(Corners& b) {
  for (;;) {
    GotoXY(b.col1, b.row1);
    uint8_t code = ReadKeyCode();
    if (code == key::Esc) return false;
    if (code == key::Space) return true;
    if (scan::IsArrow(code) && !StepWithinView(code, b.col1, b.row1)) RefusedMove();
  }
}

// Draws the second corner's cell in its own fore colour on Blue and puts the cursor on it.
void ShowSecondCorner(const Corners& b) {
  const Cell& cell = Page(b.col2, b.row2);
  SetForeground(cell.fore);
  SetBackground(Blue);
  GotoXY(b.col2, b.row2);
  WriteGlyph(cell.character);
  GotoXY(b.col2, b.row2);
}

void RepaintBlock(const Corners& b, char mode) { RepaintCells(b.col1, b.row1, b.col2, b.row2, mode); }

// Moves the second corner, keeping the highlight on the block, until SPACE or ESC.
bool MarkSecondCorner(Corners& b) {
  for (;;) {
    ShowSecondCorner(b);
    uint8_t code = ReadKeyCode();
    switch (code) {
      case scan::Up:
        if (b.row2 > b.row1) {
          --b.row2;
          RepaintCells(b.col1, b.row2 + 1, b.col2, b.row2 + 1, 'N');
        } else {
          RefusedMove();
        }
        break;
      case scan::Down:
        if (b.row2 < ViewRows) ++b.row2; else RefusedMove();
        RepaintCells(b.col1, b.row2, b.col2, b.row2, 'B');
        break;
      case scan::Left:
        if (b.col2 > b.col1) --b.col2; else RefusedMove();
        // A refused Left at the last column would name the one past it, which is not on the screen.
        if (b.col2 < ViewedColumns()) RepaintCells(b.col2 + 1, b.row1, b.col2 + 1, b.row2, 'N');
        break;
      case scan::Right:
        if (b.col2 < ViewedColumns()) ++b.col2; else RefusedMove();
        RepaintCells(b.col2, b.row1, b.col2, b.row2, 'B');
        break;
      case scan::Home:
        RepaintBlock(b, 'N');
        b.col2 = b.col1;
        RepaintBlock(b, 'B');
        break;
      case scan::PgUp:
        RepaintBlock(b, 'N');
        b.row2 = b.row1;
        RepaintBlock(b, 'B');
        break;
      case scan::End:
        b.col2 = static_cast<uint8_t>(ViewedColumns());
        RepaintBlock(b, 'B');
        break;
      case scan::PgDn:
        b.row2 = ViewRows;
        RepaintBlock(b, 'B');
        break;
      case key::Esc: return false;
      case key::Space: return true;
      default: break;
    }
  }
}

using BlockCommand = void (*)(uint8_t, uint8_t, uint8_t, uint8_t);

BlockCommand CommandFor(uint8_t letter) {
  switch (UpperCase(letter)) {
    case 'C': return CopyBlock;
    case 'M': return MoveBlock;
    case 'F': return FillBlock;
    case 'T': return BlockTextStyle;
    case 'E': return EraseBlock;
    case 'D': return DeleteBlock;
    case 'R': return ReplaceBlock;
    default: return nullptr;
  }
}

// Waits for ESC (nullptr) or a command letter.
BlockCommand ChooseCommand() {
  for (;;) {
    uint8_t key = ReadCharacterKey();
    if (key == key::Esc) return nullptr;
    if (BlockCommand command = CommandFor(key)) return command;
  }
}

}  // namespace

void MarkBlock() {
  SnapshotView();
  SetCursorShape(CursorOverwrite);
  Corners b{EditorState.cursorColumn, EditorState.cursorRow, 0, 0};
  ShowBlockPrompt(FirstCornerPrompt);
  if (!MarkFirstCorner(b)) {
    RefreshStatus('O');
    return;
  }
  b.col2 = b.col1;
  b.row2 = b.row1;
  ShowBlockPrompt(SecondCornerPrompt);
  if (!MarkSecondCorner(b)) {
    RepaintBlock(b, 'N');
    RefreshStatus('O');
    return;
  }
  ChooseBlockCommand(b.col1, b.row1, b.col2, b.row2);
}

void ChooseBlockCommand(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  const Corners b{col1, row1, col2, row2};
  ShowBlockPrompt(CommandPrompt);
  SetCursorShape(CursorHidden);
  BlockCommand command = ChooseCommand();
  if (command == nullptr) {
    RepaintBlock(b, 'N');
  } else {
    command(b.col1, b.row1, b.col2, b.row2);
  }
  RefreshStatus('O');
}

}  // namespace tintbox
