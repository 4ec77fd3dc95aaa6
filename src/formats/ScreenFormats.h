// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The three screen file formats: ANSI escapes, heart code and plain text.
// Each holds rows 1..the last used row of a page, one line per row, each
// line but that of the page's last row ended by CR LF; characters are the raw
// CP437 bytes of the cells.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/Page.h"
#include "formats/HeartCode.h"

namespace tintbox {

// The last column written of a page row: the highest used one up to a limit
// (the page's width for ANSI; heart code and plain text hold 80 columns), or
// 1; the rows written are those up to LastUsedRow (document/Page.h).
int LastWrittenColumn(const PageGrid& page, int pageRow, bool plainText, int limit);

// The bytes of each format for a page.
std::string AnsiScreenBytes(const PageGrid& page);
// The ANSI bytes of a page, piece after piece in order to a sink, without
// allocating, so that the rescue can stream them from a signal handler.
using AnsiPieceSink = void (*)(void* context, std::string_view piece);
void EncodeAnsiScreen(const PageGrid& page, AnsiPieceSink put, void* context);
std::string HeartScreenBytes(const PageGrid& page);

// Heart code of a page into a caller's buffer, without allocating, so that it
// can run in a signal handler; returns the bytes written. A buffer of
// HeartScreenBytesFor(page.height) always holds the whole page.
constexpr size_t HeartScreenBytesFor(int height) {
  return 2 + static_cast<size_t>(height) * (HeartLineLength * 3 + 4) + 2;
}
constexpr size_t HeartScreenMaxBytes = HeartScreenBytesFor(MaxPageHeight);
size_t EncodeHeartScreen(const PageGrid& page, char* out, size_t capacity);
std::string PlainScreenBytes(const PageGrid& page);

// A heart-code file decoded piece by piece: the decoder, where its next
// character goes, and what the rows so far tell.
struct HeartPageReader {
  HeartDecoderState decoder;
  int column = 1;
  int row = 1;
  int rows = 0;  // rows the page must have: every row a line break closed, and
                 // a last row that holds a character or that a CR began
  bool rowOpened = false;
  bool openedByReturn = false;
  bool cut = false;  // the file goes on past row 9,999
};
// Decodes the next bytes of a file into a page: the first piece goes from
// column 1 of row 1. The page grows to the rows the bytes fill, up to 9,999.
// False once a 0x1A byte has come or the file goes on past row 9,999: the
// rest of the file is not needed. Cells the bytes do not reach are left as
// they are.
bool DecodeHeartIntoPage(HeartPageReader& reader, std::string_view bytes, PageGrid& page);
// The same for a whole file's bytes: how many rows they fill, and whether
// they go on past row 9,999.
struct HeartRows {
  int rows = 0;
  bool cut = false;
};
HeartRows DecodeHeartIntoPage(std::string_view bytes, PageGrid& page);

}  // namespace tintbox
