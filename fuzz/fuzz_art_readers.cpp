// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes through the SAUCE split and the ANSI, binary-text and XBin
// readers. Every picture read must be whole (80 cells a row, colours 0..15,
// no more rows than the limit) and must come back the same through the
// binary-text and XBin writers, and through the ANSI writer when no cell
// holds a byte that ANSI takes as a control.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ArtFiles.h"
#include "formats/ArtReaders.h"
#include "formats/Sauce.h"

namespace {

using namespace tintbox;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A tall page comes from a few bytes (an XBin header's height, a binary-text
// width of one column) and costs a whole page to build and compare on every
// run, while its rows only repeat what a short page shows; the tallest pages
// are read in the unit tests. Here the pages stay short, so that the search
// runs ten thousand inputs a second and more.
constexpr int FuzzedRows = 200;

// The cell at (column, row), or a blank cell past the page's last row: an
// ANSI file carries no blank rows after its last used one.
const Cell& CellOrBlank(const PageGrid& page, int column, int row) {
  return row <= page.height && column <= page.width ? page.At(column, row) : BlankCell;
}

// The cells of a page read back: the first's cells where it has them, blank
// cells past its edges (a file may round its width or height up).
bool SameCells(const PageGrid& page, const PageGrid& back) {
  const int width = std::max(page.width, back.width), height = std::max(page.height, back.height);
  for (int r = 1; r <= height; ++r)
    for (int c = 1; c <= width; ++c)
      if (!(CellOrBlank(page, c, r) == CellOrBlank(back, c, r))) return false;
  return true;
}

// Whether ANSI bytes could reach past the short pages: a number that big
// (a cursor move, a row) or that many line ends.
bool MayBeTallAnsi(std::string_view bytes) {
  int lineEnds = 0;
  unsigned number = 0;
  for (char b : bytes) {
    if (b >= '0' && b <= '9') {
      number = std::min(number * 10 + static_cast<unsigned>(b - '0'), 100000u);
      if (number > FuzzedRows) return true;
    } else {
      number = 0;
    }
    if (b == '\n' && ++lineEnds > FuzzedRows) return true;
  }
  return bytes.size() / StandardWidth > FuzzedRows;
}

// The height an XBin file's header gives, or 0 when the bytes are no XBin file.
int XBinHeight(std::string_view bytes) {
  if (bytes.size() < 9 || bytes.substr(0, 5) != std::string_view("XBIN\x1a", 5)) return 0;
  return static_cast<uint8_t>(bytes[7]) | static_cast<uint8_t>(bytes[8]) << 8;
}

// Every picture read is checked whole; the one the input chooses also goes
// through the writers and back (the others would only repeat that work).
void CheckArt(const PageGrid& art, bool throughWriters, bool throughAnsi) {
  Check(art.height >= MinPageHeight && art.height <= MaxPageHeight && art.width >= 1 && art.width <= MaxPageWidth);
  Check(art.cells.size() == static_cast<size_t>(art.height + 1) * static_cast<size_t>(art.Stride()));
  if (art.height > FuzzedRows) return;
  for (const Cell& c : art.cells) Check(c.fore < 16 && c.back < 16);
  for (int r = 1; r <= art.height + 1; ++r) Check(IsBlankCell(art.At(art.width + 1, r)));
  if (!throughWriters) return;

  PageGrid back;
  std::vector<std::string> notices;
  ReadBinaryText(BinaryTextBytes(art), BinaryTextColumns(art.width), art.brightBackgrounds, back, notices);
  Check(SameCells(art, back));
  std::string reason;
  Check(ReadXBin(XBinBytes(art), back, notices, reason));
  Check(back.width == art.width && back.cells == art.cells && back.brightBackgrounds == art.brightBackgrounds);
  if (!throughAnsi) return;  // once an input is enough: pages are slow to build

  PageGrid page = art;
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= page.width; ++c) {
      uint8_t& ch = page.At(c, r).character;
      if (ch == 0x09 || ch == 0x0A || ch == 0x0D || ch == 0x1A || ch == 0x1B) ch = '.';
    }
  PageGrid again;
  notices.clear();
  Check(ReadArtIntoPage("x.ans", AnsiFileBytes(page, "20261222"), again, notices, reason));
  // The file ends with the last row that is not blank: the blank rows after
  // it come back as no rows at all, and nothing else may be missing.
  Check(again.height <= std::max<int>(page.height, MinPageHeight));
  Check(SameCells(page, again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SaucedFile file = SplitSauce(bytes);
  Check(file.data.size() <= bytes.size());
  if (file.hasSauce) {
    std::string record = SauceBytes(file.sauce);
    Check(SplitSauce(std::string(file.data) + "\x1a" + record).sauce.comments.size() == file.sauce.comments.size());
  }

  PageGrid art;
  std::vector<std::string> notices;
  const size_t chosen = size % 3;
  if (!MayBeTallAnsi(bytes)) {
    ReadAnsiArt(bytes, size % 2 == 0, art, notices);
    CheckArt(art, chosen == 0, false);
  }
  int columns = size > 0 && data[0] % 200 != 0 ? data[0] % 200 : StandardWidth;
  if ((size / 2 + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns) > FuzzedRows) columns = StandardWidth;
  ReadBinaryText(bytes, columns, size % 4 < 2, art, notices);
  CheckArt(art, chosen == 1, true);
  std::string reason;
  if (XBinHeight(bytes) <= FuzzedRows && ReadXBin(bytes, art, notices, reason)) CheckArt(art, chosen == 2, false);
  return 0;
}
