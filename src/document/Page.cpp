#include "document/Page.h"

#include <algorithm>

namespace tintbox {

namespace {

size_t CellsFor(const PageGrid& page, int height) {
  return static_cast<size_t>(height + 1) * static_cast<size_t>(page.Stride());
}

void BlankRows(PageGrid& page, int firstRow, int lastRow) {
  std::fill(page.cells.begin() + static_cast<std::ptrdiff_t>(page.Index(1, firstRow)),
            page.cells.begin() + static_cast<std::ptrdiff_t>(page.Index(1, lastRow + 1)), BlankCell);
}

}  // namespace

PageGrid::PageGrid() : cells(CellsFor(*this, MinPageHeight)) {}

PageGrid Page;
PageCellWatcher WatchingPageCells = nullptr;

void NotePageReplaced(const PageGrid& before) {
  if (WatchingPageCells == nullptr) return;
  const int rows = std::max(before.height, Page.height);
  const int columns = std::max(before.width, Page.width);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) {
      const bool inBefore = r <= before.height && c <= before.width;
      const bool inNow = r <= Page.height && c <= Page.width;
      const Cell old = inBefore ? before.At(c, r) : BlankCell;
      const Cell now = inNow ? Page.At(c, r) : BlankCell;
      if (old != now) WatchingPageCells(c, r, now);
    }
}
PageGrid PageSnapshot;

void ClearGrid(PageGrid& grid) { grid = PageGrid{}; }

void SetPageHeight(PageGrid& page, int height) {
  height = std::clamp(height, MinPageHeight, MaxPageHeight);
  const int old = page.height;
  if (height > MinPageHeight && page.cells.capacity() < CellsFor(page, MaxPageHeight)) {
    // Room for the tallest page at once: growing row by row never copies the
    // page, and rows the page has not reached yet are not resident.
    page.cells.reserve(CellsFor(page, MaxPageHeight));
  }
  page.cells.resize(CellsFor(page, height));
  page.height = static_cast<uint16_t>(height);
  if (height > old) BlankRows(page, old + 1, height + 1);
  else BlankRows(page, height + 1, height + 1);
  page.viewTop = static_cast<uint16_t>(std::clamp<int>(page.viewTop, 1, height - ViewRows + 1));
}

PageGrid ResizedPage(const PageGrid& page, int width, int height) {
  width = std::clamp(width, MinPageWidth, MaxPageWidth);
  height = std::clamp(height, MinPageHeight, MaxPageHeight);
  PageGrid resized;
  resized.width = static_cast<uint16_t>(width);
  resized.height = static_cast<uint16_t>(height);
  resized.brightBackgrounds = page.brightBackgrounds;
  resized.sauce = page.sauce;
  resized.cells.assign(CellsFor(resized, height), BlankCell);
  const int columns = std::min<int>(width, page.width);
  for (int r = 1; r <= std::min<int>(height, page.height); ++r)
    std::copy_n(page.cells.begin() + static_cast<std::ptrdiff_t>(page.Index(1, r)), columns,
                resized.cells.begin() + static_cast<std::ptrdiff_t>(resized.Index(1, r)));
  resized.viewTop = static_cast<uint16_t>(std::clamp<int>(page.viewTop, 1, height - ViewRows + 1));
  resized.viewLeft = static_cast<uint16_t>(std::clamp<int>(page.viewLeft, 1, std::max(1, width - ViewColumns + 1)));
  return resized;
}

void SetPageWidth(PageGrid& page, int width) {
  if (std::clamp(width, MinPageWidth, MaxPageWidth) == page.width) return;
  page = ResizedPage(page, width, page.height);
}

size_t UsedCellsOutside(const PageGrid& page, int width, int height) {
  size_t used = 0;
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= page.width; ++c)
      if ((c > width || r > height) && !IsBlankCell(page.At(c, r))) ++used;
  return used;
}

void SetViewLeft(int pageColumn) {
  Page.viewLeft = static_cast<uint16_t>(std::clamp(pageColumn, 1, std::max(1, Page.width - ViewColumns + 1)));
}

void SetViewTop(int pageRow) {
  Page.viewTop = static_cast<uint16_t>(std::clamp(pageRow, 1, Page.height - ViewRows + 1));
}

bool IsBlankPage(const PageGrid& page) {
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= page.width; ++c)
      if (!IsBlankCell(page.At(c, r))) return false;
  return true;
}

uint16_t LastUsedRow(const PageGrid& page, bool plainText) {
  for (int r = page.height; r > 1; --r)
    for (int c = 1; c <= page.width; ++c) {
      const Cell& cell = page.At(c, r);
      if (plainText ? cell.character != 0x20 : !IsBlankCell(cell)) return static_cast<uint16_t>(r);
    }
  return 1;
}

}  // namespace tintbox
