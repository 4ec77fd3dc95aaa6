// Binary text: the video memory of the text screen as it is, a character byte
// and an attribute byte (background in the high nibble) for every cell.
#include <string>

#include "files/ArtReaders.h"

namespace tintbox {

namespace {

void PutCell(TextArt& art, int column0, int row, uint8_t ch, uint8_t attr) {
  art.At(column0, row) = ArtCell{ch, static_cast<uint8_t>(attr & 0x0F), static_cast<uint8_t>(attr >> 4)};
}

}  // namespace

void ReadBinaryText(std::string_view data, int columns, bool brightBackgrounds, TextArt& art) {
  art = TextArt{};
  art.brightBackgrounds = brightBackgrounds;
  if (columns <= 0) columns = ArtColumns;
  size_t cells = data.size() / 2;
  size_t rows = (cells + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
  if (rows > ArtMaxRows) {
    rows = ArtMaxRows;
    art.notices.emplace_back(TooManyRowsMessage);
  }
  art.Reach(static_cast<int>(rows));
  for (size_t i = 0; i < cells; ++i) {
    size_t row = i / static_cast<size_t>(columns);
    size_t column = i % static_cast<size_t>(columns);
    if (row >= rows) break;
    if (column >= ArtColumns) continue;
    PutCell(art, static_cast<int>(column), static_cast<int>(row + 1), static_cast<uint8_t>(data[2 * i]),
            static_cast<uint8_t>(data[2 * i + 1]));
  }
}

std::string BinaryTextBytes(const TextArt& art) {
  std::string out;
  out.reserve(art.cells.size() * 2);
  for (const ArtCell& c : art.cells) {
    out += static_cast<char>(c.character);
    out += static_cast<char>((c.back & 0x0F) << 4 | (c.fore & 0x0F));
  }
  return out;
}

}  // namespace tintbox
