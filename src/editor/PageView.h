#pragma once
// The Page in view terms: the editing commands set and draw cells by their
// place on the screen, view row 1..24 being the page row viewTop + row - 1
// (see document/Page.h).
#include <cstdint>

#include "document/Page.h"
#include "document/PageEdits.h"

namespace tintbox {

// Blank cells everywhere, height 24, the view at the top, and the screen's
// backgrounds blinking again; one change for the open step to undo.
void ClearPage();
// The cell at (column, view row).
void SetCell(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, uint8_t character);
// Sets a cell to the blank cell: a space in Lightgray on Black.
void SetBlankCell(uint8_t column, uint8_t row);
// Copies the rows of the view (24 and the one below) into the PageSnapshot,
// so that PageSnapshot(column, row) in view terms reads what Page(column,
// row) read at the time.
void SnapshotView();

// Redraws a rectangle of view rows from the Page, column by column; mode 'N' normal, 'B' block highlight.
void RepaintCells(int firstColumn, int firstRow, int lastColumn, int lastRow, char mode);
// Draws one Page cell, by its place in the view, in its own colours.
void DrawCell(int column, int row);

}  // namespace tintbox
