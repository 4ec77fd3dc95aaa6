// SPDX-License-Identifier: GPL-2.0-or-later
#include "document/Page.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "console/DeviceEnding.h"

namespace tintbox {

namespace {

// Pages up to this tall grow as they need; a taller one gets room for the
// tallest page.
constexpr int ShortPageRows = 256;

size_t CellsFor(const PageGrid& page, int height) {
  return static_cast<size_t>(height + 1) * static_cast<size_t>(page.Stride());
}

// The room a cleared page keeps: that of the widest short page. A page that
// had the tallest page's room gives it back.
constexpr size_t KeptRoomCells = static_cast<size_t>(ShortPageRows + 1) * (MaxPageWidth + 1);

// Makes a page's cells blank rows 1..height + 1. Those it has are
// overwritten a piece of blank rows at a time (copied, they cost a fraction
// of setting each cell); the rest come blank.
void BlankPageCells(PageGrid& page) {
  const size_t cells = CellsFor(page, page.height);
  const size_t kept = std::min(page.cells.size(), cells);
  page.cells.resize(cells);
  for (size_t at = 0; at < kept; at += BlankRowCells.size())
    std::memcpy(page.cells.data() + at, BlankRowCells.data(), std::min(BlankRowCells.size(), kept - at) * sizeof(Cell));
}

// Makes a page row blank.
void BlankRow(PageGrid& page, int pageRow) {
  std::memcpy(&page.At(1, pageRow), BlankRowCells.data(), static_cast<size_t>(page.Stride()) * sizeof(Cell));
}

}  // namespace

PageGrid::PageGrid() : cells(CellsFor(*this, MinPageHeight)) {}

PageGrid::PageGrid(int columns)
    : width(static_cast<uint16_t>(std::clamp(columns, MinPageWidth, MaxPageWidth))), cells(CellsFor(*this, MinPageHeight)) {}

PageGrid::PageGrid(int columns, std::vector<Cell>&& room)
    : width(static_cast<uint16_t>(std::clamp(columns, MinPageWidth, MaxPageWidth))), cells(std::move(room)) {
  BlankPageCells(*this);
}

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

void ClearGrid(PageGrid& grid, int columns) {
  // A reader clears its page for every file, and again for an erase in one:
  // a short page's room serves the next.
  if (grid.cells.capacity() > KeptRoomCells) grid = PageGrid(columns);
  else grid = PageGrid(columns, std::move(grid.cells));
}

void SetPageHeight(PageGrid& page, int height) {
  // The rescue reads the Page on an ending signal: not while its buffer
  // moves or its height and cells disagree.
  std::optional<SignalsHeld> held;
  if (&page == &Page) held.emplace();
  height = std::clamp(height, MinPageHeight, MaxPageHeight);
  const int old = page.height;
  if (height > ShortPageRows && page.cells.capacity() < CellsFor(page, MaxPageHeight)) {
    // Room for the tallest page at once: growing row by row never copies a
    // tall page, and rows the page has not reached yet are not resident.
    // A short page grows as a vector does: copying it costs next to nothing,
    // where the tallest page's room is an allocation of megabytes.
    page.cells.reserve(CellsFor(page, MaxPageHeight));
  }
  // New cells come blank; the row that was past the bottom, or the one past
  // a lower bottom, is made so.
  page.cells.resize(CellsFor(page, height));
  page.height = static_cast<uint16_t>(height);
  BlankRow(page, std::min(old, height) + 1);
  page.viewTop = static_cast<uint16_t>(std::clamp<int>(page.viewTop, 1, height - ViewRows + 1));
  if (height < old) page.rgbCells.erase(page.rgbCells.lower_bound(RgbKey(0, height + 1)), page.rgbCells.end());
}

PageGrid ResizedPage(const PageGrid& page, int width, int height) {
  width = std::clamp(width, MinPageWidth, MaxPageWidth);
  height = std::clamp(height, MinPageHeight, MaxPageHeight);
  PageGrid resized(width);
  resized.height = static_cast<uint16_t>(height);
  resized.brightBackgrounds = page.brightBackgrounds;
  resized.sauce = page.sauce;
  resized.palette = page.palette;
  resized.font = page.font;
  if (height == page.height) resized.fileRows = page.fileRows;  // a height chosen anew is the height
  for (const auto& [key, rgb] : page.rgbCells)
    if (RgbKeyColumn(key) <= width && RgbKeyRow(key) <= height) resized.rgbCells.emplace(key, rgb);
  resized.cells.resize(CellsFor(resized, height));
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

const CellRgb* CellRgbAt(const PageGrid& page, int column, int pageRow) {
  if (page.rgbCells.empty()) return nullptr;
  auto found = page.rgbCells.find(RgbKey(column, pageRow));
  return found == page.rgbCells.end() ? nullptr : &found->second;
}

void SetCellRgb(PageGrid& page, int column, int pageRow, const CellRgb& rgb) {
  // The rescue reads the Page's colours on an ending signal: not while they move.
  std::optional<SignalsHeld> held;
  if (&page == &Page) held.emplace();
  if (rgb.fore || rgb.back) page.rgbCells[RgbKey(column, pageRow)] = rgb;
  else page.rgbCells.erase(RgbKey(column, pageRow));
}

CellRgb ShownColorsOf(const PageGrid& page, int column, int pageRow) {
  CellRgb rgb = OwnColorsOf(page, column, pageRow);
  if (page.palette == VgaPalette) return rgb;
  const Cell& cell = page.At(column, pageRow);
  if (!rgb.fore) rgb.fore = OwnPaletteColor(page, cell.fore);
  if (!rgb.back) rgb.back = OwnPaletteColor(page, ShownBack(cell.back, page.brightBackgrounds));
  return rgb;
}

uint8_t NearestPaletteIndex(const PagePalette& palette, RgbColor color, int count) {
  uint8_t best = 0;
  long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    const RgbColor& p = palette[static_cast<size_t>(i)];
    const long dr = p.red - color.red, dg = p.green - color.green, db = p.blue - color.blue;
    // Weighted as the eye weighs them: green most, blue least.
    const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<uint8_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

void SetViewLeft(int pageColumn) {
  Page.viewLeft = static_cast<uint16_t>(std::clamp(pageColumn, 1, std::max(1, Page.width - ViewColumns + 1)));
}

void SetViewTop(int pageRow) {
  Page.viewTop = static_cast<uint16_t>(std::clamp(pageRow, 1, Page.height - ViewRows + 1));
}

bool IsBlankPage(const PageGrid& page) {
  for (int r = 1; r <= page.height; ++r)
    if (!IsBlankRow(&page.At(1, r), page.width)) return false;
  return page.rgbCells.empty();
}

bool IsUsedCell(const PageGrid& page, int column, int pageRow, bool plainText) {
  const Cell& cell = page.At(column, pageRow);
  if (plainText) return cell.character != 0x20;
  return !IsBlankCell(cell) || CellRgbAt(page, column, pageRow) != nullptr;
}

int LastUsedColumn(const PageGrid& page, int pageRow) {
  int last = page.width;
  while (last > 0 && IsBlankCell(page.At(last, pageRow))) --last;
  if (page.rgbCells.empty()) return last;
  const auto end = page.rgbCells.lower_bound(RgbKey(0, pageRow + 1));
  for (auto own = page.rgbCells.lower_bound(RgbKey(last + 1, pageRow)); own != end; ++own)
    if (RgbKeyColumn(own->first) <= page.width) last = std::max(last, RgbKeyColumn(own->first));
  return last;
}

int RowsToWrite(const PageGrid& page) {
  if (page.fileRows == 0) return page.height;
  return std::min<int>(page.height, std::max<int>(page.fileRows, LastUsedRow(page, false)));
}

uint16_t LastUsedRow(const PageGrid& page, bool plainText) {
  // Row by row from the bottom, as IsUsedCell has it: a cell that is not
  // blank (not a space, for plain text), or a cell of 24-bit colours.
  for (int r = page.height; r > 1; --r) {
    const Cell* row = &page.At(1, r);
    if (plainText) {
      if (std::any_of(row, row + page.width, [](const Cell& c) { return c.character != 0x20; })) return static_cast<uint16_t>(r);
      continue;
    }
    if (!IsBlankRow(row, page.width)) return static_cast<uint16_t>(r);
    const auto own = page.rgbCells.lower_bound(RgbKey(1, r));
    if (own != page.rgbCells.end() && RgbKeyRow(own->first) == r && RgbKeyColumn(own->first) <= page.width)
      return static_cast<uint16_t>(r);
  }
  return 1;
}

}  // namespace tintbox
