#include "editor/Typing.h"

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/Page.h"

namespace tintbox {

namespace {

// Cell (to, row) takes the visible content of cell (from, row) and is redrawn.
void ShiftCell(int from, int to, int row) {
  const Cell source = Page(from, row);
  SetCell(static_cast<uint8_t>(to), static_cast<uint8_t>(row), source.fore, source.back, source.character);
  DrawCell(to, row);
}

void AdvanceCursor() {
  if (EditorState.cursorColumn < 80) ++EditorState.cursorColumn;
}

}  // namespace

void TypeCharacter(uint8_t character) {
  PlaceEditingCursor();
  if (EditorState.insertMode) {
    InsertCharacter(EditorState.cursorColumn, EditorState.cursorRow, character);
    return;
  }
  WriteGlyph(character);
  SetCell(EditorState.cursorColumn, EditorState.cursorRow, EditorState.foreColor, EditorState.backColor, character);
  AdvanceCursor();
}

void InsertCharacter(uint8_t column, uint8_t row, uint8_t character) {
  SetCursorShape(CursorHidden);
  for (int i = 80; i >= column + 1; --i) ShiftCell(i - 1, i, row);
  SetCell(column, row, EditorState.foreColor, EditorState.backColor, character);
  DrawCell(column, row);
  AdvanceCursor();
  GotoXY(EditorState.cursorColumn, EditorState.cursorRow);
  SetCursorShape(InsertModeCursor());
}

void DeleteLeft(uint8_t column, uint8_t row) {
  SetCursorShape(CursorHidden);
  if (EditorState.cursorColumn == 1) {
    Beep(1000, 10);
  } else {
    for (int i = column; i <= 81; ++i) ShiftCell(i, i - 1, row);
    SetBlankCell(80, row);
    --EditorState.cursorColumn;
    GotoXY(EditorState.cursorColumn, EditorState.cursorRow);
  }
  SetCursorShape(InsertModeCursor());
}

void DeleteCharacter(uint8_t column, uint8_t row) {
  SetCursorShape(CursorHidden);
  for (int i = column; i <= 80; ++i) ShiftCell(i + 1, i, row);
  GotoXY(EditorState.cursorColumn, EditorState.cursorRow);
  SetCursorShape(InsertModeCursor());
}

}  // namespace tintbox
