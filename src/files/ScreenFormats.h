#pragma once
// The three screen file formats: ANSI escapes, heart code and plain text.
// Each holds rows 1..24 of a page, one line per row, lines separated by CR LF;
// characters are the raw CP437 bytes of the cells.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/Page.h"
#include "files/HeartCode.h"
#include "files/HostFiles.h"

namespace tintbox {

// The last row a file of the page holds: the highest row 2..24 with a used
// cell, or 1. For plain text a used cell is one that is not a space; for ANSI
// and heart code one that is not a blank cell.
uint8_t LastUsedRow(const PageGrid& page, bool plainText);
// The last column written of a row: the highest used one, or 1.
uint8_t LastWrittenColumn(const PageGrid& page, int row, bool plainText);

// The bytes of each format for a page.
std::string AnsiScreenBytes(const PageGrid& page);
std::string HeartScreenBytes(const PageGrid& page);

// Heart code of a page into a caller's buffer, without allocating, so that it
// can run in a signal handler; returns the bytes written. A buffer of
// HeartScreenMaxBytes always holds the whole page.
constexpr size_t HeartScreenMaxBytes = 2 + 24 * (80 * 3 + 4) + 2;
size_t EncodeHeartScreen(const PageGrid& page, char* out, size_t capacity);
std::string PlainScreenBytes(const PageGrid& page);

// Replace the named file with the Page in a format.
FileFault WriteAnsiScreen(std::string_view name);
FileFault WriteHeartScreen(std::string_view name);
FileFault WritePlainScreen(std::string_view name);

// A heart-code file decoded piece by piece: the decoder and where its next
// character goes.
struct HeartPageReader {
  HeartDecoderState decoder;
  int column = 1;
  int row = 1;
};
// Decodes the next bytes of a file into a page: the first piece goes from
// column 1 of row 1. False once a 0x1A byte has come or row 24 is full: the
// rest of the file is not needed. Cells the bytes do not reach are left as
// they are.
bool DecodeHeartIntoPage(HeartPageReader& reader, std::string_view bytes, PageGrid& page);
// The same for a whole file's bytes.
void DecodeHeartIntoPage(std::string_view bytes, PageGrid& page);

// A heart-code file written onto the console piece by piece.
struct HeartConsoleWriter {
  HeartDecoderState decoder;
  int count = 0;  // characters written on the current screen row
};
// Decodes the next bytes onto the console at its cursor, with the console's
// writing rules: wrapping at column 80 and scrolling past the last row. False
// once a 0x1A byte has come.
bool WriteHeartToConsole(HeartConsoleWriter& writer, std::string_view bytes);

}  // namespace tintbox
