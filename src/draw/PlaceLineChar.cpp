// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "draw/Draw.h"
#include "draw/LineChars.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"

namespace tintbox {

namespace {

Side SideOf(uint8_t direction) {
  switch (direction) {
    case scan::Up: return North;
    case scan::Down: return South;
    case scan::Left: return West;
    default: return East;
  }
}

}  // namespace

void PlaceLineChar(uint8_t direction) {
  const LineStyle style = LineStyleOf(EditorState.charSetNumber);
  const int x = EditorState.cursorColumn;
  const int y = EditorState.cursorRow;

  // A neighbour joins when its glyph has a line pointing at this cell.
  uint8_t sides = SideOf(direction);
  if (x > 1 && HasLineOnSide(Page(x - 1, y).character, East, style)) sides |= West;
  if (x < ViewedColumns() && HasLineOnSide(Page(x + 1, y).character, West, style)) sides |= East;
  if (y > 1 && HasLineOnSide(Page(x, y - 1).character, South, style)) sides |= North;
  if (y < ViewRows && HasLineOnSide(Page(x, y + 1).character, North, style)) sides |= South;

  const uint8_t character = LineCharFor(sides, style);
  PlaceEditingCursor();
  WriteGlyph(character);
  SetCell(EditorState.cursorColumn, EditorState.cursorRow, EditorState.foreColor, EditorState.backColor, character);
  GotoXY(x, y);
}

}  // namespace tintbox
