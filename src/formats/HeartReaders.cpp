// SPDX-License-Identifier: GPL-2.0-or-later
#include "formats/ScreenFormats.h"

namespace tintbox {

namespace {

// The row counts: the page must reach it.
void CountRow(HeartPageReader& reader, PageGrid& page, int row) {
  reader.rows = row;
  if (row > page.height) SetPageHeight(page, row);
}

}  // namespace

bool DecodeHeartIntoPage(HeartPageReader& reader, std::string_view bytes, PageGrid& page) {
  int& column = reader.column;
  int& row = reader.row;
  if (reader.cut) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t next = static_cast<uint8_t>(bytes[i]);
    if (next == ScreenFileEnd) return false;
    if (HeartLineBreakBefore(next, column - 1)) {
      if (row <= MaxPageHeight) CountRow(reader, page, row);  // a line break closes a row, empty or not
      column = 1;
      ++row;
      reader.rowOpened = false;
      reader.openedByReturn = next == 0x0D;
    }
    // After a full row only the closing colour code of a file may follow, and
    // that opens no row; after a CR anything but its LF does.
    const bool opens = next != 0x0D && next != 0x0A && reader.openedByReturn;
    HeartDecoded d = HeartDecoder(reader.decoder, next);
    if (!reader.rowOpened && (opens || d.place)) {
      if (row > MaxPageHeight) {
        reader.cut = true;
        return false;
      }
      reader.rowOpened = true;
      CountRow(reader, page, row);
    }
    if (d.place && row <= MaxPageHeight) {
      page.At(column, row) = Cell{d.colors.fore, d.colors.back, d.character};
      ++column;
    }
  }
  return true;
}

HeartRows DecodeHeartIntoPage(std::string_view bytes, PageGrid& page) {
  HeartPageReader reader;
  DecodeHeartIntoPage(reader, bytes, page);
  return HeartRows{reader.rows, reader.cut};
}

}  // namespace tintbox
