// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Page in view terms: the editing commands set and draw cells by their
// place on the screen, view row 1..24 being the page row viewTop + row - 1
// and view column 1..80 the page column viewLeft + column - 1 (see
// document/Page.h), and move the cursor within the view.
#include <cstdint>
#include <string>

#include "document/Page.h"
#include "document/PageEdits.h"

namespace tintbox {

// Blank cells everywhere, height 24, the view at the top, and the screen's
// backgrounds blinking again; one change for the open step to undo, which
// gives back the file name too when nameBefore is given.
void ClearPage(const std::string* nameBefore = nullptr);
// How the view shows its columns past the edge of a page narrower than 80:
// not as blank cells of the page, but as what is no page at all.
constexpr uint8_t OutsideGlyph = 0xB0;      // light shade
constexpr uint8_t OutsideAttribute = Attribute(Darkgray, Black);
// The view column a page column is on, or 0 when it is out of view.
inline int ViewColumnOf(int pageColumn) {
  const int column = pageColumn - Page.viewLeft + 1;
  return column >= 1 && column <= ViewedColumns() ? column : 0;
}
// Moves (column, row) one cell Up, Down, Left or Right (a scan code) when
// both places are in the view: rows 1..24, the viewed columns. False when
// it stays.
bool StepWithinView(uint8_t direction, uint8_t& column, uint8_t& row);
// The cell at (column, view row); nothing past a narrow page's edge.
void SetCell(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, uint8_t character);
// The same with 24-bit colours of the cell's own (none: the palette's).
void SetCell(uint8_t column, uint8_t row, const Cell& cell, const CellRgb& own);
// Puts a cell of the view of a page (the Page, or the PageSnapshot) into a
// cell of the view, its own colours with it.
void CopyCell(const PageGrid& from, uint8_t fromColumn, uint8_t fromRow, uint8_t column, uint8_t row);
// Sets a cell to the blank cell: a space in Lightgray on Black.
void SetBlankCell(uint8_t column, uint8_t row);
// Copies the rows of the view (24 and the one below) into the PageSnapshot,
// their cells' own colours with them, so that PageSnapshot(column, row) in
// view terms reads what Page(column, row) read at the time.
void SnapshotView();

// Redraws a rectangle of view rows from the Page, column by column; mode 'N' normal, 'B' block highlight.
void RepaintCells(int firstColumn, int firstRow, int lastColumn, int lastRow, char mode);
// Draws one Page cell, by its place in the view, in its own colours.
void DrawCell(int column, int row);
// Draws a view column past a narrow page's edge.
void DrawOutside(int column, int row);

}  // namespace tintbox
