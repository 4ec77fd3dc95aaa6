#include "editor/Page.h"

#include "console/Console.h"
#include "editor/History.h"

namespace tintbox {

PageGrid Page;
PageGrid PageSnapshot;

namespace {

// Every write to a grid comes here, so the history sees each cell of the Page that changes.
void StoreCell(PageGrid& grid, int column, int row, const Cell& cell) {
  Cell& place = grid(column, row);
  if (place == cell) return;
  if (&grid == &Page) RecordCellChange(column, row, place, cell);
  place = cell;
}

}  // namespace

void ClearGrid(PageGrid& grid) {
  for (int c = 1; c <= PageColumns; ++c)
    for (int r = 1; r <= PageRows; ++r)
      StoreCell(grid, c, r, Cell{static_cast<uint8_t>(c), static_cast<uint8_t>(r), 7, 0, 0x20});
}

void ClearPage() { ClearGrid(Page); }

void SetCell(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, uint8_t character) {
  StoreCell(Page, column, row, Cell{column, row, fore, back, character});
}

void SetBlankCell(uint8_t column, uint8_t row) { SetCell(column, row, 7, 0, 0x20); }

void DrawCell(int column, int row) {
  const Cell& cell = Page(column, row);
  SetForeground(cell.fore);
  SetBackground(cell.back);
  GotoXY(column, row);
  WriteGlyph(cell.character);
}

void RepaintCells(int firstColumn, int firstRow, int lastColumn, int lastRow, char mode) {
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      const Cell& cell = Page(c, r);
      if (mode == 'N') {
        SetForeground(cell.fore);
        SetBackground(cell.back);
      } else if (mode == 'B') {
        SetForeground(cell.fore == 1 ? 8 : cell.fore);
        SetBackground(1);
      }
      GotoXY(c, r);
      WriteGlyph(cell.character);
    }
  }
}

}  // namespace tintbox
