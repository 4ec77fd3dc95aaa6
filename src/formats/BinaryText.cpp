// SPDX-License-Identifier: GPL-2.0-or-later
// Binary text: the video memory of the text screen as it is, a character byte
// and an attribute byte (background in the high nibble) for every cell.
#include <string>

#include "formats/ArtReaders.h"

namespace tintbox {

namespace {

void PutCell(PageGrid& page, int column, int row, uint8_t ch, uint8_t attr) {
  page.At(column, row) = CellOf(ch, attr);
}

}  // namespace

void ReadBinaryText(std::string_view data, int columns, bool brightBackgrounds, PageGrid& page,
                    std::vector<std::string>& notices) {
  if (columns <= 0) columns = StandardWidth;
  PreparePage(page, columns, notices);
  page.brightBackgrounds = brightBackgrounds;
  size_t cells = data.size() / 2;
  size_t rows = (cells + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
  if (rows > MaxPageHeight) {
    rows = MaxPageHeight;
    notices.emplace_back(TooManyRowsMessage);
  }
  SetPageHeight(page, static_cast<int>(rows));
  if (rows < MinPageHeight) page.fileRows = static_cast<uint16_t>(rows);
  for (size_t i = 0; i < cells; ++i) {
    size_t row = i / static_cast<size_t>(columns);
    size_t column = i % static_cast<size_t>(columns);
    if (row >= rows) break;
    if (column >= page.width) continue;
    PutCell(page, static_cast<int>(column) + 1, static_cast<int>(row + 1), static_cast<uint8_t>(data[2 * i]),
            static_cast<uint8_t>(data[2 * i + 1]));
  }
}

int BinaryTextColumns(int width) { return width + width % 2; }

std::string BinaryTextBytes(const PageGrid& page) {
  const int columns = BinaryTextColumns(page.width);
  const int rows = RowsToWrite(page);
  std::string out(static_cast<size_t>(rows) * static_cast<size_t>(columns) * 2, '\0');
  size_t n = 0;
  for (int r = 1; r <= rows; ++r) {
    const Cell* row = &page.At(1, r);
    for (int col = 0; col < columns; ++col) {  // the column past the edge is blank
      out[n++] = static_cast<char>(row[col].character);
      out[n++] = static_cast<char>(AttributeOf(row[col]));
    }
  }
  return out;
}

std::string WidthNotice(int columns) {
  return std::to_string(columns) + " columns, read at " + std::to_string(MaxPageWidth) + ".";
}

void PreparePage(PageGrid& page, int columns, std::vector<std::string>& notices) {
  if (columns > MaxPageWidth) notices.push_back(WidthNotice(columns));
  ClearGrid(page, columns);
}

}  // namespace tintbox
