// SPDX-License-Identifier: GPL-2.0-or-later
#include "document/PageEdits.h"

#include <utility>

#include "console/DeviceEnding.h"
#include "document/History.h"

namespace tintbox {

void SetPageCell(uint16_t column, uint16_t pageRow, uint8_t fore, uint8_t back, uint8_t character) {
  Cell& place = Page.At(column, pageRow);
  const Cell cell{fore, back, character};
  // What is painted over a cell of 24-bit colours takes the palette's.
  if (const CellRgb* own = CellRgbAt(Page, column, pageRow)) {
    RecordCellRgbChange(column, pageRow, *own);
    SetCellRgb(Page, column, pageRow, CellRgb{});
  }
  if (place == cell) return;
  RecordCellChange(column, pageRow, place, cell);
  place = cell;
  NotePageCell(column, pageRow, cell);
}

void SetPageCell(uint16_t column, uint16_t pageRow, const Cell& cell, const CellRgb& own) {
  SetPageCell(column, pageRow, cell.fore, cell.back, cell.character);
  if (!own.fore && !own.back) return;
  // The step already keeps the colours the cell had, if it had any.
  RecordCellRgbChange(column, pageRow, CellRgb{});
  SetCellRgb(Page, column, pageRow, own);
}

void CopyPageCell(const PageGrid& from, int fromColumn, int fromPageRow, uint16_t column, uint16_t pageRow) {
  // Values, not references: the source may be the very cell written.
  const Cell cell = from.At(fromColumn, fromPageRow);
  SetPageCell(column, pageRow, cell, OwnColorsOf(from, fromColumn, fromPageRow));
}

void ReplacePage(PageGrid&& page, const std::string* nameBefore) {
  {
    // The rescue reads the Page on an ending signal: it sees the old page or
    // the new one whole, never one moved out under the old height.
    SignalsHeld held;
    std::swap(Page, page);  // the old page, from here on
  }
  NotePageReplaced(page);
  if (HistoryRecording()) RecordPageReplaced(std::move(page), nameBefore);
  else page = PageGrid{};  // a tall page's memory goes back now
}

void SetPagePalette(const PagePalette& palette) {
  RecordPageRecordChange();
  Page.palette = palette;
}

void SetPageRecord(std::optional<SauceRecord> sauce, bool brightBackgrounds) {
  RecordPageRecordChange();
  Page.sauce = std::move(sauce);
  Page.brightBackgrounds = brightBackgrounds;
}

}  // namespace tintbox
