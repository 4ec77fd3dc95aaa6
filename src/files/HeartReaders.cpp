#include <algorithm>

#include "console/Console.h"
#include "files/ScreenFormats.h"

namespace tintbox {

namespace {

// Runs the readers' line rule over the bytes, handing each character placed
// to place(column, row, decoded) and stopping after row 9,999.
template <typename Place>
HeartRows ReadHeartRows(std::string_view bytes, Place place) {
  HeartDecoderState decoder;
  HeartRows result;
  int column = 1;
  int row = 1;
  // The last row counts when it holds a character, or when a CR began it and
  // more than its LF follows: after a full row only the closing colour code
  // of a file may follow, and that opens no row.
  bool rowOpened = false;
  bool openedByReturn = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t next = static_cast<uint8_t>(bytes[i]);
    if (next == ScreenFileEnd) break;
    if (HeartLineBreakBefore(next, column - 1)) {
      if (row <= MaxPageHeight) result.rows = row;  // a line break closes a row, empty or not
      column = 1;
      ++row;
      rowOpened = false;
      openedByReturn = next == 0x0D;
    }
    if (next != 0x0D && next != 0x0A && openedByReturn) rowOpened = true;
    HeartDecoded d = HeartDecoder(decoder, next);
    if (d.place) rowOpened = true;
    if (row > MaxPageHeight) {
      if (!rowOpened) continue;
      result.cut = true;
      break;
    }
    if (d.place) {
      place(column, row, d);
      ++column;
    }
  }
  if (rowOpened && !result.cut) result.rows = row;
  return result;
}

}  // namespace

HeartRows CountHeartRows(std::string_view bytes) {
  return ReadHeartRows(bytes, [](int, int, const HeartDecoded&) {});
}

bool MayHoldTooManyHeartRows(std::string_view bytes) {
  // A row ends at a CR or after 80 characters, so there are at most this many.
  const size_t returns = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
  return returns + bytes.size() / HeartLineLength + 1 > static_cast<size_t>(MaxPageHeight);
}

HeartRows DecodeHeartIntoPage(std::string_view bytes, PageGrid& page) {
  // One pass: the page grows as rows come (room for the tallest page is
  // reserved once, so it is never copied on the way).
  HeartRows rows = ReadHeartRows(bytes, [&](int column, int row, const HeartDecoded& d) {
    if (row > page.height) SetPageHeight(page, row);
    page.At(column, row) = Cell{static_cast<uint8_t>(column), static_cast<uint16_t>(row), d.colors.fore,
                                d.colors.back, d.character};
  });
  if (rows.rows > page.height) SetPageHeight(page, rows.rows);
  return rows;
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
