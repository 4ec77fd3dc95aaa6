#include "console/Console.h"
#include "files/ScreenFormats.h"

namespace tintbox {

void DecodeHeartIntoPage(std::string_view bytes, PageGrid& page) {
  HeartDecoderState decoder;
  int column = 1;
  int row = 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t next = static_cast<uint8_t>(bytes[i]);
    if (next == ScreenFileEnd) break;
    if (HeartLineBreakBefore(next, column - 1)) {
      column = 1;
      if (++row == 25) break;
    }
    HeartDecoded d = HeartDecoder(decoder, next);
    if (d.place) {
      page(column, row) = Cell{static_cast<uint8_t>(column), static_cast<uint8_t>(row), d.colors.fore,
                               d.colors.back, d.character};
      ++column;
    }
  }
}

void WriteHeartToConsole(std::string_view bytes) {
  HeartDecoderState decoder;
  int count = 0;  // characters written on the current screen row
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t next = static_cast<uint8_t>(bytes[i]);
    if (next == ScreenFileEnd) break;
    if (HeartLineBreakBefore(next, count)) {
      // After 80 characters the console has wrapped to the next row already.
      if (count < HeartLineLength) WriteString("\r\n");
      count = 0;
    }
    HeartDecoded d = HeartDecoder(decoder, next);
    if (d.newCode) {
      SetForeground(d.colors.fore);
      SetBackground(d.colors.back);
    }
    if (d.place) {
      WriteChar(d.character);
      ++count;
    }
  }
}

}  // namespace tintbox
