#pragma once
// The three screen file formats: ANSI escapes, heart code and plain text.
// Each holds rows 1..the last used row of a page, one line per row, each
// line but that of the page's last row ended by CR LF; characters are the raw
// CP437 bytes of the cells.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/Page.h"
#include "files/HeartCode.h"
#include "files/HostFiles.h"

namespace tintbox {

// The last page row a file of the page holds: the highest row 2..height with
// a used cell, or 1. For plain text a used cell is one that is not a space;
// for ANSI and heart code one that is not a blank cell.
uint16_t LastWrittenRow(const PageGrid& page, bool plainText);
// The last column written of a page row: the highest used one, or 1.
uint8_t LastWrittenColumn(const PageGrid& page, int pageRow, bool plainText);

// The bytes of each format for a page.
std::string AnsiScreenBytes(const PageGrid& page);
std::string HeartScreenBytes(const PageGrid& page);

// Heart code of a page into a caller's buffer, without allocating, so that it
// can run in a signal handler; returns the bytes written. A buffer of
// HeartScreenBytesFor(page.height) always holds the whole page.
constexpr size_t HeartScreenBytesFor(int height) { return 2 + static_cast<size_t>(height) * (80 * 3 + 4) + 2; }
constexpr size_t HeartScreenMaxBytes = HeartScreenBytesFor(MaxPageHeight);
size_t EncodeHeartScreen(const PageGrid& page, char* out, size_t capacity);
std::string PlainScreenBytes(const PageGrid& page);

// Replace the named file with the Page in a format.
FileFault WriteAnsiScreen(std::string_view name);
FileFault WriteHeartScreen(std::string_view name);
FileFault WritePlainScreen(std::string_view name);

// How many rows heart-code bytes fill, by the readers' line rule: a last line
// that only a line break opened does not count. More than 9,999 is cut to
// 9,999, and cut tells so.
struct HeartRows {
  int rows = 0;
  bool cut = false;
};
HeartRows CountHeartRows(std::string_view bytes);
// False when the bytes cannot fill more than 9,999 rows: a quick test before
// CountHeartRows.
bool MayHoldTooManyHeartRows(std::string_view bytes);
// Decodes heart-code bytes into a page, from column 1 of row 1, until they
// end, a 0x1A byte comes or row 9,999 is full. A page shorter than the rows
// the bytes fill is made that tall; cells the bytes do not reach are left as
// they are. The result is CountHeartRows's.
HeartRows DecodeHeartIntoPage(std::string_view bytes, PageGrid& page);
// Decodes heart-code bytes onto the console at its cursor, with the console's
// writing rules: wrapping at column 80 and scrolling past the last row.
void WriteHeartToConsole(std::string_view bytes);

}  // namespace tintbox
