// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes through the heart-code readers: decoded into the page as
// loading does, and onto the console as viewing does. A page decoded from
// any input must also survive a write and a second decode unchanged, unless
// it holds the code introducer as a character (which a file cannot carry).
// A file is read in pieces: decoded piece by piece, the page and the screen
// must come out as they do from the bytes whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "files/ScreenFiles.h"
#include "formats/ScreenFormats.h"

namespace {

using namespace tintbox;

class NullDevice final : public ConsoleDevice {
 public:
  void Show(const ScreenImage&) override {}
  Key WaitKey() override { return Key{' ', 0}; }
  bool KeyWaiting() override { return false; }
  void Sleep(unsigned) override {}
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void SetTypematic(uint8_t) override {}
  [[noreturn]] void End(int) override { std::abort(); }
};

NullDevice device;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The checks' own loops walk every cell of the page several times a run;
// their comparisons say nothing of the readers, so the search is not told of
// them (told, they cost much of a run). The address and undefined-behaviour
// checkers still watch them.
#define UNTRACED __attribute__((no_sanitize("coverage")))

// The cells of a page row, from its first column on.
UNTRACED const Cell* RowOf(const PageGrid& page, int pageRow) {
  return page.cells.data() + static_cast<size_t>(pageRow - 1) * static_cast<size_t>(page.Stride());
}

UNTRACED bool HoldsIntroducer(const PageGrid& page) {
  for (int r = 1; r <= page.height; ++r) {
    const Cell* row = RowOf(page, r);
    for (int c = 0; c < HeartLineLength; ++c)
      if (row[c].character == HeartCodeIntroducer) return true;
  }
  return false;
}

// Whether every cell's colours are ones heart code gives (backgrounds 0..7),
// and the column past the last and the row past the bottom are blank.
UNTRACED bool WholeCells(const PageGrid& page) {
  if (page.width != StandardWidth || page.cells.size() != static_cast<size_t>(page.height + 1) * PageColumns)
    return false;
  uint8_t fores = 0, backs = 0;  // every cell's colours' bits together
  for (const Cell& cell : page.cells) {
    fores |= cell.fore;
    backs |= cell.back;
  }
  if (fores >= 16 || backs >= 8) return false;
  for (int r = 1; r <= page.height; ++r)
    if (!IsBlankRow(RowOf(page, r) + StandardWidth, 1)) return false;
  return IsBlankRow(RowOf(page, page.height + 1), PageColumns);
}

// The cells of a page read back: rows past the last used one come back only
// as far as a line end keeps them, so rows past either page's bottom are
// blank.
UNTRACED bool SameCells(const PageGrid& first, const PageGrid& again) {
  for (int r = 1; r <= std::max(first.height, again.height); ++r) {
    if (r > first.height || r > again.height) {
      if (!IsBlankRow(RowOf(r > first.height ? again : first, r), StandardWidth)) return false;
    } else if (std::memcmp(RowOf(first, r), RowOf(again, r), StandardWidth * sizeof(Cell)) != 0) {
      return false;
    }
  }
  return true;
}

UNTRACED bool SamePage(const PageGrid& a, const PageGrid& b) {
  return a.height == b.height && a.viewTop == b.viewTop && a.cells.size() == b.cells.size() &&
         std::memcmp(a.cells.data(), b.cells.data(), a.cells.size() * sizeof(Cell)) == 0;
}

// Every line end or 80 characters make a row: a few kilobytes make a page of
// thousands of rows, each run copying and comparing it whole, while its rows
// only repeat what a short page shows (the tallest pages are read in the unit
// tests), and shown on the console each row past the screen's last scrolls
// it whole. Bytes that would pass this many rows (past the page's first 24
// and the screen's 25, so that both grow and scroll) are left alone.
constexpr size_t FuzzedRows = 32;

bool MakesATallPage(std::string_view bytes) {
  size_t lineEnds = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
  return lineEnds > FuzzedRows || bytes.size() / 80 > FuzzedRows;
}

// Cuts the bytes into pieces of 1..13 bytes, the lengths taken from the bytes.
template <typename Take>
void InPieces(std::string_view bytes, Take take) {
  size_t at = 0;
  while (at < bytes.size()) {
    size_t length = 1 + static_cast<uint8_t>(bytes[at]) % 13;
    if (!take(bytes.substr(at, length))) return;
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (MakesATallPage(bytes)) return 0;

  // Pages kept from run to run, cleared as the loader clears the page it
  // reads a file into.
  static PageGrid whole;
  static PageGrid again;
  ClearGrid(whole);
  DecodeHeartIntoPage(bytes, whole);
  Check(whole.height >= MinPageHeight && whole.height <= MaxPageHeight && whole.viewTop == 1);
  Check(WholeCells(whole));
  if (!HoldsIntroducer(whole)) {
    // Written as the rescue writes it, into the room it keeps for a page of
    // these rows (a file's writer counts the same bytes first): a page
    // that did not fit would not come back the same.
    static std::string written;
    written.resize(HeartScreenBytesFor(whole.height));
    const size_t length = EncodeHeartScreen(whole, written.data(), written.size());
    ClearGrid(again);
    DecodeHeartIntoPage(std::string_view(written.data(), length), again);
    Check(SameCells(whole, again));
  }

  ClearGrid(again);
  HeartPageReader reader;
  InPieces(bytes, [&](std::string_view piece) { return DecodeHeartIntoPage(reader, piece, again); });
  Check(SamePage(whole, again));

  StartConsole(device);
  HeartConsoleWriter writer;
  WriteHeartToConsole(writer, bytes);
  Check(Console.screen.cursorX < ScreenColumns && Console.screen.cursorY < ScreenRows);
  const ScreenImage shown = Console.screen;
  const uint8_t shownAttr = Console.textAttr;
  StartConsole(device);
  HeartConsoleWriter pieceWriter;
  InPieces(bytes, [&](std::string_view piece) { return WriteHeartToConsole(pieceWriter, piece); });
  Check(Console.screen.cells == shown.cells && Console.screen.cursorX == shown.cursorX &&
        Console.screen.cursorY == shown.cursorY && Console.textAttr == shownAttr);
  return 0;
}
