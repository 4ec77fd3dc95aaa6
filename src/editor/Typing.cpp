// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/Typing.h"

#include <algorithm>

#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/Scrolling.h"

namespace tintbox {

namespace {

// A row shifts as far as the page reaches, not only over the columns in
// view: page cell (to, row) takes the content of page cell (from, row), and
// is redrawn when the view shows it.
void ShiftCell(int from, int to, int viewRow) {
  const int pageRow = PageRowOf(viewRow);
  CopyPageCell(Page, from, pageRow, static_cast<uint16_t>(to), static_cast<uint16_t>(pageRow));
  if (const int shown = ViewColumnOf(to)) DrawCell(shown, viewRow);
}

// The last page column of the cursor's row a shift of the row must reach:
// past its last used cell, blanks take the place of blanks, which the view
// already shows.
int LastShiftedColumn(int viewRow) { return LastUsedColumn(Page, PageRowOf(viewRow)); }

void AdvanceCursor() {
  if (EditorState.cursorColumn < ViewedColumns()) ++EditorState.cursorColumn;
}

constexpr uint8_t LastRow = PageRows - 1;

// Where the paste being typed goes.
struct PasteLayout {
  uint8_t column = 1;       // where each of its lines begins
  bool lineFull = false;    // the line has reached the last column
  bool pastBottom = false;  // a line break came on the last row
};
PasteLayout Paste;

}  // namespace

bool TypePastedKey(uint8_t key) {
  if ((Console.keyFlags & KeyPasted) == 0) return false;
  auto& s = EditorState;
  if (Console.keyFlags & KeyPasteStart) Paste = PasteLayout{.column = s.cursorColumn};
  if (key == 0) {
    if (ReadKey() != scan::PastedLineBreak) return true;
    // On the last screen row the view follows the paste down the page; past
    // the page's last row the lines are left out.
    if (s.cursorRow >= LastRow && PageRowOf(s.cursorRow) < Page.height) ScrollView(1);
    if (s.cursorRow >= LastRow) {
      Paste.pastBottom = true;
    } else {
      ++s.cursorRow;
      s.cursorColumn = Paste.column;
      Paste.lineFull = false;
      GotoXY(s.cursorColumn, s.cursorRow);
    }
    return true;
  }
  if (Paste.pastBottom || Paste.lineFull) return true;
  Paste.lineFull = s.cursorColumn >= ViewedColumns();
  TypeCharacter(key);
  return true;
}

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
  const int last = std::min<int>(Page.width, LastShiftedColumn(row) + 1);
  for (int i = last; i >= PageColumnOf(column) + 1; --i) ShiftCell(i - 1, i, row);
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
    // The column past the page's edge is always blank.
    const int last = LastShiftedColumn(row) + 1;
    for (int i = PageColumnOf(column); i <= last; ++i) ShiftCell(i, i - 1, row);
    SetPageCell(Page.width, static_cast<uint16_t>(PageRowOf(row)), BlankCell.fore, BlankCell.back, BlankCell.character);
    --EditorState.cursorColumn;
    GotoXY(EditorState.cursorColumn, EditorState.cursorRow);
  }
  SetCursorShape(InsertModeCursor());
}

void DeleteCharacter(uint8_t column, uint8_t row) {
  SetCursorShape(CursorHidden);
  const int last = LastShiftedColumn(row);
  for (int i = PageColumnOf(column); i <= last; ++i) ShiftCell(i + 1, i, row);
  GotoXY(EditorState.cursorColumn, EditorState.cursorRow);
  SetCursorShape(InsertModeCursor());
}

}  // namespace tintbox
