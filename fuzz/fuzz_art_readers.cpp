// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes through the SAUCE split and the ANSI, binary-text and XBin
// readers. Every picture read must be whole (its width in cells a row,
// colours 0..15, no more rows than the limit) and must come back the same
// through the binary-text and XBin writers, and through the ANSI writer once
// the bytes that ANSI takes as controls are out of its cells.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The checks' own loops walk every cell of a page several times a run; their
// comparisons say nothing of the readers, so the search is not told of them
// (told, they cost most of a run). The address and undefined-behaviour
// checkers still watch them.
#define UNTRACED __attribute__((no_sanitize("coverage")))

// A tall page comes from a few bytes (an XBin header's height, a binary-text
// width of one column) and costs a whole page to build and compare on every
// run, while its rows only repeat what a short page shows; the tallest pages
// are read in the unit tests. Here the pages stay short, so that the search
// runs ten thousand inputs a second and more.
constexpr int FuzzedRows = 200;
// And no wider than the cells of that many rows of 80 columns make: an XBin
// header's width is as cheap to write as its height.
constexpr long FuzzedCells = FuzzedRows * StandardWidth;

// The same cells, one after the other.
UNTRACED bool SameRow(const Cell* a, const Cell* b, int cells) {
  return std::memcmp(a, b, static_cast<size_t>(cells) * sizeof(Cell)) == 0;
}

UNTRACED bool BlankFrom(const PageGrid& page, int column, int row) {
  for (int c = column; c <= page.width + 1; ++c)
    if (!IsBlankCell(page.At(c, row))) return false;
  return true;
}

// The cells of a page read back: the first's cells where it has them, blank
// cells past its edges (a file may round its width or height up; an ANSI
// file carries no blank rows after its last used one).
UNTRACED bool SameCells(const PageGrid& page, const PageGrid& back) {
  const int columns = std::min(page.width, back.width);
  for (int r = 1; r <= std::max(page.height, back.height); ++r) {
    if (r > page.height || r > back.height) {
      if (!BlankFrom(r > page.height ? back : page, 1, r)) return false;
      continue;
    }
    if (!SameRow(&page.At(1, r), &back.At(1, r), columns)) return false;
    if (!BlankFrom(page, columns + 1, r) || !BlankFrom(back, columns + 1, r)) return false;
  }
  return true;
}

// Whether every cell's colours are of the sixteen, and the column past the
// last and the row past the bottom are blank.
UNTRACED bool WholeCells(const PageGrid& art) {
  for (const Cell& c : art.cells)
    if (c.fore >= 16 || c.back >= 16) return false;
  for (int r = 1; r <= art.height; ++r)
    if (!IsBlankCell(art.At(art.width + 1, r))) return false;
  return BlankFrom(art, 1, art.height + 1);
}

// ANSI takes these bytes as controls: a page holding them cannot come back
// from an ANSI file as it was.
UNTRACED void DropAnsiControls(PageGrid& page) {
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= page.width; ++c) {
      uint8_t& ch = page.At(c, r).character;
      if (ch == 0x09 || ch == 0x0A || ch == 0x0D || ch == 0x1A || ch == 0x1B) ch = '.';
    }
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

// Whether an XBin file's header asks for more than a short page.
bool IsTallXBin(std::string_view bytes) {
  if (bytes.size() < 9 || bytes.substr(0, 5) != std::string_view("XBIN\x1a", 5)) return false;
  const int width = static_cast<uint8_t>(bytes[5]) | static_cast<uint8_t>(bytes[6]) << 8;
  const int height = static_cast<uint8_t>(bytes[7]) | static_cast<uint8_t>(bytes[8]) << 8;
  return height > FuzzedRows ||
         static_cast<long>(std::min(width, MaxPageWidth)) * std::max(height, MinPageHeight) > FuzzedCells;
}

// The writers a page read goes through and back, one a run.
enum class Writer { BinaryText, XBin, Ansi };

// Every picture read is checked whole; the one the input chooses also goes
// through the writer it chooses and back (a page through every writer, or
// every page of a run through one, would only repeat that work: every pair
// of reader and writer comes from inputs that differ in their length).
void CheckArt(PageGrid& art, bool throughWriter, Writer writer) {
  Check(art.height >= MinPageHeight && art.height <= MaxPageHeight && art.width >= 1 && art.width <= MaxPageWidth);
  Check(art.cells.size() == static_cast<size_t>(art.height + 1) * static_cast<size_t>(art.Stride()));
  if (art.height > FuzzedRows) return;
  Check(WholeCells(art));
  if (!throughWriter) return;

  // A page with colours of its own comes back from ANSI as 24-bit colours
  // beside the nearest of the sixteen, not as its own indices: it goes
  // through XBin, which keeps them.
  if (writer == Writer::Ansi && !HasOnlyVgaColors(art)) writer = Writer::XBin;
  static PageGrid back;  // kept from run to run: every reader clears its page
  std::vector<std::string> notices;
  std::string reason;
  switch (writer) {
    case Writer::BinaryText:
      ReadBinaryText(BinaryTextBytes(art), BinaryTextColumns(art.width), art.brightBackgrounds, back, notices);
      Check(SameCells(art, back));
      break;
    case Writer::XBin:
      Check(ReadXBin(XBinBytes(art), back, notices, reason));
      Check(back.width == art.width && back.height == art.height && back.brightBackgrounds == art.brightBackgrounds);
      Check(SameRow(back.cells.data(), art.cells.data(), static_cast<int>(art.cells.size())));
      break;
    case Writer::Ansi:
      DropAnsiControls(art);
      Check(ReadArtIntoPage("x.ans", AnsiFileBytes(art, "20261222"), back, notices, reason));
      // The file ends with the last row that is not blank: the blank rows
      // after it come back as no rows at all, and nothing else may be missing.
      Check(back.height <= std::max<int>(art.height, MinPageHeight));
      Check(SameCells(art, back));
      break;
  }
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

  static PageGrid art;  // kept from run to run: every reader clears its page
  std::vector<std::string> notices;
  const size_t chosen = size % 3;
  const auto writer = static_cast<Writer>(size / 3 % 3);
  if (!MayBeTallAnsi(bytes)) {
    ReadAnsiArt(bytes, size % 2 == 0, art, notices);
    CheckArt(art, chosen == 0, writer);
  }
  int columns = size > 0 && data[0] % 200 != 0 ? data[0] % 200 : StandardWidth;
  if ((size / 2 + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns) > FuzzedRows) columns = StandardWidth;
  ReadBinaryText(bytes, columns, size % 4 < 2, art, notices);
  CheckArt(art, chosen == 1, writer);
  std::string reason;
  if (!IsTallXBin(bytes) && ReadXBin(bytes, art, notices, reason)) CheckArt(art, chosen == 2, writer);
  return 0;
}
