// SPDX-License-Identifier: GPL-2.0-or-later
// Binary text: the video memory of the text screen as it is, a character byte
// and an attribute byte (background in the high nibble) for every cell.
#include <algorithm>
#include <string>

#include "formats/ArtReaders.h"

namespace tintbox {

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
  // Row by row, the columns the page holds of each.
  const size_t kept = std::min<size_t>(static_cast<size_t>(columns), page.width);
  for (size_t row = 0; row < rows; ++row) {
    const size_t first = row * static_cast<size_t>(columns);
    const size_t count = std::min(kept, cells - first);
    Cell* out = &page.At(1, static_cast<int>(row + 1));
    for (size_t c = 0; c < count; ++c)
      out[c] = CellOf(static_cast<uint8_t>(data[2 * (first + c)]), static_cast<uint8_t>(data[2 * (first + c) + 1]));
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
