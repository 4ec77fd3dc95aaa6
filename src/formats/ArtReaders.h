// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Readers of the art scene's files into a page of their own, and the binary
// writers. Each reader takes the file's data without its SAUCE record, and
// adds a line to the notices for each thing the page could not keep.
#include <string>
#include <string_view>
#include <vector>

#include "document/Page.h"

namespace tintbox {

// What every reader, load and open says of a file taller than a page.
constexpr std::string_view TooManyRowsMessage = "The file has over 9999 rows; only those are loaded.";
// The notice for a piece wider than a page can be.
std::string WidthNotice(int columns);
// A page made ready for a reader: cleared, and as wide as the piece (up to
// 1,000 columns), with a notice when the piece is wider.
void PreparePage(PageGrid& page, int columns, std::vector<std::string>& notices);

// ANSI art as the scene's viewers show it. brightBackgrounds: the file's
// record says blink is a bright background (SGR 100..107 are bright
// backgrounds either way, and then the page has them on). columns: the
// width the piece was drawn at (0 for 80), where its lines wrap and the
// page's width.
void ReadAnsiArt(std::string_view data, bool brightBackgrounds, PageGrid& page, std::vector<std::string>& notices,
                 int columns = 0);

// Binary text: a character and an attribute byte per cell, columns cells a
// row (80 unless the record says otherwise), the page's width.
void ReadBinaryText(std::string_view data, int columns, bool brightBackgrounds, PageGrid& page,
                    std::vector<std::string>& notices);
// The cells a row of binary text holds for a page: its width, made even
// (a record gives binary text's width in pairs of columns).
int BinaryTextColumns(int width);
// The most a record can say of binary text's width: 255 pairs.
constexpr int MaxBinaryTextColumns = 510;
// The rows of a page (RowsToWrite) as binary text, each row padded to an even width
// with blank cells.
std::string BinaryTextBytes(const PageGrid& page);

// XBin, plain or compressed, at its header's width. Returns false, with the reason, when the data is
// not an XBin picture; a picture that ends early keeps what it has.
bool ReadXBin(std::string_view data, PageGrid& page, std::vector<std::string>& notices, std::string& reason);
// The rows of a page (RowsToWrite) as a plain XBin picture (no runs), with the
// palette and the font as XBinBytes writes them, into a caller's buffer,
// without allocating (the rescue file uses it); returns the bytes written,
// 0 when they do not fit. XBinBytesFor(width, height) always holds them.
size_t EncodeXBin(const PageGrid& page, char* out, size_t capacity);
constexpr size_t XBinExtrasMaxBytes = 48 + 512 * 32;  // a palette and the biggest font
constexpr size_t XBinBytesFor(int width, int height) {
  return 11 + XBinExtrasMaxBytes + static_cast<size_t>(width) * height * 2;
}
// The rows of a page (RowsToWrite) as an XBin picture, compressed, with the page's
// palette when it is not the VGA's and the font it brought.
std::string XBinBytes(const PageGrid& page);

}  // namespace tintbox
