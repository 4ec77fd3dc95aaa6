#include "editor/Page.h"

#include <algorithm>

#include "console/Console.h"
#include "editor/History.h"

namespace tintbox {

namespace {

void BlankRows(PageGrid& page, int firstRow, int lastRow) {
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = 1; c <= PageColumns; ++c) page.At(c, r) = BlankCell(c, r);
}

size_t CellsFor(int height) { return static_cast<size_t>(height + 1) * PageColumns; }

}  // namespace

PageGrid::PageGrid() : cells(CellsFor(MinPageHeight)) { BlankRows(*this, 1, MinPageHeight + 1); }

PageGrid Page;
PageGrid PageSnapshot;

namespace {

// The history sees every cell of the Page that changes: rows that a clear or
// a lower height drops go as if they were blanked first.
void NoteDroppedRows(const PageGrid& grid, int firstRow, int lastRow) {
  if (&grid != &Page || !HistoryRecording()) return;
  BeginPageWalk();
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = 1; c <= PageColumns; ++c) {
      const Cell& cell = Page.At(c, r);
      const Cell blank = BlankCell(c, r);
      if (cell != blank) RecordCellChange(c, r, cell, blank);
    }
  EndPageWalk();
}

}  // namespace

void ClearGrid(PageGrid& grid) {
  NoteDroppedRows(grid, 1, grid.height);
  // A fresh small grid gives back the memory of a tall page.
  std::vector<Cell>(CellsFor(MinPageHeight)).swap(grid.cells);
  grid.height = MinPageHeight;
  grid.viewTop = 1;
  grid.brightBackgrounds = false;
  grid.sauce.clear();
  BlankRows(grid, 1, MinPageHeight + 1);
}

void ClearPage() {
  ClearGrid(Page);
  SetBrightBackgrounds(false);  // the screen shows blink again
}

void SetPageCell(uint8_t column, uint16_t pageRow, uint8_t fore, uint8_t back, uint8_t character) {
  Cell& place = Page.At(column, pageRow);
  const Cell cell{column, pageRow, fore, back, character};
  if (place == cell) return;
  RecordCellChange(column, pageRow, place, cell);
  place = cell;
}

void SetCell(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, uint8_t character) {
  SetPageCell(column, static_cast<uint16_t>(PageRowOf(row)), fore, back, character);
}

void SetBlankCell(uint8_t column, uint8_t row) { SetCell(column, row, 7, 0, 0x20); }

void SetPageHeight(PageGrid& page, int height) {
  height = std::clamp(height, MinPageHeight, MaxPageHeight);
  const int old = page.height;
  if (height < old) NoteDroppedRows(page, height + 1, old);
  if (height > MinPageHeight && page.cells.capacity() < CellsFor(MaxPageHeight)) {
    // Room for the tallest page at once: growing row by row never copies the
    // page, and pages the page has not reached yet are not resident.
    page.cells.reserve(CellsFor(MaxPageHeight));
  }
  page.cells.resize(CellsFor(height));
  page.height = static_cast<uint16_t>(height);
  if (height > old) BlankRows(page, old + 1, height + 1);
  else BlankRows(page, height + 1, height + 1);
  page.viewTop = static_cast<uint16_t>(std::clamp<int>(page.viewTop, 1, height - ViewRows + 1));
}

void SetViewTop(int pageRow) {
  Page.viewTop = static_cast<uint16_t>(std::clamp(pageRow, 1, Page.height - ViewRows + 1));
}

void SnapshotView() {
  PageSnapshot.height = MinPageHeight;
  PageSnapshot.viewTop = 1;
  PageSnapshot.cells.assign(Page.cells.begin() + static_cast<std::ptrdiff_t>(PageGrid::Index(1, Page.viewTop)),
                            Page.cells.begin() + static_cast<std::ptrdiff_t>(PageGrid::Index(1, Page.viewTop + PageRows)));
}

void DrawCell(int column, int row) {
  const Cell& cell = Page(column, row);
  SetCellColors(cell.fore, cell.back);
  GotoXY(column, row);
  WriteGlyph(cell.character);
}

void RepaintCells(int firstColumn, int firstRow, int lastColumn, int lastRow, char mode) {
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      const Cell& cell = Page(c, r);
      if (mode == 'N') {
        SetCellColors(cell.fore, cell.back);
      } else if (mode == 'B') {
        SetForeground(cell.fore == 1 ? 8 : cell.fore);
        SetBackground(1);
      }
      GotoXY(c, r);
      WriteGlyph(cell.character);
    }
  }
}

// Over any page, the Page or a rescued one.
uint16_t LastUsedRow(const PageGrid& page, bool plainText) {
  for (int r = page.height; r > 1; --r)
    for (int c = 1; c <= 80; ++c) {
      const Cell& cell = page.At(c, r);
      if (plainText ? cell.character != 0x20 : !IsBlankCell(cell)) return static_cast<uint16_t>(r);
    }
  return 1;
}

}  // namespace tintbox
