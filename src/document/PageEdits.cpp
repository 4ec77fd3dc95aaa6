#include "document/PageEdits.h"

#include <utility>

#include "document/History.h"

namespace tintbox {

void SetPageCell(uint16_t column, uint16_t pageRow, uint8_t fore, uint8_t back, uint8_t character) {
  Cell& place = Page.At(column, pageRow);
  const Cell cell{fore, back, character};
  if (place == cell) return;
  RecordCellChange(column, pageRow, place, cell);
  place = cell;
  NotePageCell(column, pageRow, cell);
}

void ReplacePage(PageGrid&& page, const std::string* nameBefore) {
  std::swap(Page, page);  // the old page, from here on
  NotePageReplaced(page);
  if (HistoryRecording()) RecordPageReplaced(std::move(page), nameBefore);
  else page = PageGrid{};  // a tall page's memory goes back now
}

void SetPageRecord(std::optional<SauceRecord> sauce, bool brightBackgrounds) {
  RecordPageRecordChange();
  Page.sauce = std::move(sauce);
  Page.brightBackgrounds = brightBackgrounds;
}

}  // namespace tintbox
