#include "console/Console.h"
#include "files/ScreenFormats.h"

namespace tintbox {

bool DecodeHeartIntoPage(HeartPageReader& reader, std::string_view bytes, PageGrid& page) {
  int& column = reader.column;
  int& row = reader.row;
  if (row == 25) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t next = static_cast<uint8_t>(bytes[i]);
    if (next == ScreenFileEnd) return false;
    if (HeartLineBreakBefore(next, column - 1)) {
      column = 1;
      if (++row == 25) return false;
    }
    HeartDecoded d = HeartDecoder(reader.decoder, next);
    if (d.place) {
      page(column, row) = Cell{static_cast<uint8_t>(column), static_cast<uint8_t>(row), d.colors.fore,
                               d.colors.back, d.character};
      ++column;
    }
  }
  return true;
}

void DecodeHeartIntoPage(std::string_view bytes, PageGrid& page) {
  HeartPageReader reader;
  DecodeHeartIntoPage(reader, bytes, page);
}

bool WriteHeartToConsole(HeartConsoleWriter& writer, std::string_view bytes) {
  int& count = writer.count;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t next = static_cast<uint8_t>(bytes[i]);
    if (next == ScreenFileEnd) return false;
    if (HeartLineBreakBefore(next, count)) {
      // After 80 characters the console has wrapped to the next row already.
      if (count < HeartLineLength) WriteString("\r\n");
      count = 0;
    }
    HeartDecoded d = HeartDecoder(writer.decoder, next);
    if (d.newCode) {
      SetForeground(d.colors.fore);
      SetBackground(d.colors.back);
    }
    if (d.place) {
      WriteChar(d.character);
      ++count;
    }
  }
  return true;
}

}  // namespace tintbox
