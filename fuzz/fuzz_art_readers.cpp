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

// The cells of a page row, from its first column on.
UNTRACED Cell* RowOf(PageGrid& page, int pageRow) {
  return page.cells.data() + static_cast<size_t>(pageRow - 1) * static_cast<size_t>(page.Stride());
}
UNTRACED const Cell* RowOf(const PageGrid& page, int pageRow) {
  return page.cells.data() + static_cast<size_t>(pageRow - 1) * static_cast<size_t>(page.Stride());
}

// Whether a row is blank from a column to the one past the page's last.
UNTRACED bool BlankFrom(const PageGrid& page, int column, int row) {
  return IsBlankRow(RowOf(page, row) + column - 1, page.width + 2 - column);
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
    if (!SameRow(RowOf(page, r), RowOf(back, r), columns)) return false;
    if (!BlankFrom(page, columns + 1, r) || !BlankFrom(back, columns + 1, r)) return false;
  }
  return true;
}

// Whether every cell's colours are of the sixteen, and the column past the
// last and the row past the bottom are blank.
UNTRACED bool WholeCells(const PageGrid& art) {
  uint8_t colors = 0;  // every cell's colours' bits together
  for (const Cell& c : art.cells) colors |= c.fore | c.back;
  if (colors >= 16) return false;
  for (int r = 1; r <= art.height; ++r)
    if (!BlankFrom(art, art.width + 1, r)) return false;
  return BlankFrom(art, 1, art.height + 1);
}

// ANSI takes these bytes as controls: a page holding them cannot come back
// from an ANSI file as it was.
UNTRACED void DropAnsiControls(PageGrid& page) {
  for (int r = 1; r <= page.height; ++r) {
    Cell* row = RowOf(page, r);
    for (int c = 0; c < page.width; ++c) {
      uint8_t& ch = row[c].character;
      if (ch == 0x09 || ch == 0x0A || ch == 0x0D || ch == 0x1A || ch == 0x1B) ch = '.';
    }
  }
}

// Whether ANSI bytes could reach past the short pages: a number that big
// (a cursor move, a row), or more rows than that from line ends, moves down
// and rows given in sequences, and lines filled (columns taken by
// characters, tabs and moves right, and a saved column given back, which
// may be the last). A page of thousands of rows costs a hundred short ones
// to build and is not checked.
UNTRACED bool MayBeTallAnsi(std::string_view bytes) {
  size_t rows = 1;
  size_t columns = bytes.size();  // a column each byte at most
  unsigned number = 0;
  unsigned largest = 0;  // of the sequence's numbers so far
  bool inSequence = false;
  char before = 0;
  for (char b : bytes) {
    const bool digit = b >= '0' && b <= '9';
    if (digit) {
      number = std::min(number * 10 + static_cast<unsigned>(b - '0'), 100000u);
      if (number > FuzzedRows) return true;
      largest = std::max(largest, number);
    } else if (!inSequence || b == ';') {
      number = 0;  // in a sequence a number's digits run on to the next ';'
    }
    if (b == '\n') ++rows;
    if (b == '\t') columns += 7;
    if (inSequence && !digit && b != ';') {
      if (b == 'B' || b == 'H' || b == 'f') rows += std::max(largest, 1u);
      if (b == 'C') columns += std::max(largest, 1u);
      if (b == 'u') ++rows;
      // Parameter and intermediate bytes go on with the sequence; anything else ends it.
      inSequence = (b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x3F);
      if (!inSequence) number = 0;
    }
    if (before == 0x1B && b == '[') {
      inSequence = true;
      number = largest = 0;
    }
    before = b;
  }
  return rows + columns / StandardWidth > FuzzedRows;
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
