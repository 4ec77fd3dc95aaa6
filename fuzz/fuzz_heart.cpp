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
#include <string_view>
#include <utility>

#include "console/Console.h"
#include "editor/PageView.h"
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

UNTRACED bool HoldsIntroducer(const PageGrid& page) {
  for (int c = 1; c <= 80; ++c)
    for (int r = 1; r <= page.height; ++r)
      if (page.At(c, r).character == HeartCodeIntroducer) return true;
  return false;
}

// Whether every cell's colours are ones heart code gives (backgrounds 0..7),
// and the column past the last and the row past the bottom are blank.
UNTRACED bool WholeCells(const PageGrid& page) {
  for (int c = 1; c <= PageColumns; ++c) {
    for (int r = 1; r <= page.height + 1; ++r) {
      const Cell& cell = page.At(c, r);
      if (cell.fore >= 16 || cell.back >= 8) return false;
      if ((c == PageColumns || r == page.height + 1) && !IsBlankCell(cell)) return false;
    }
  }
  return true;
}

// The cells of a page read back: rows past the last used one come back only
// as far as a line end keeps them, so rows past either page's bottom are
// blank.
UNTRACED bool SameCells(const PageGrid& first, const PageGrid& again) {
  for (int r = 1; r <= std::max(first.height, again.height); ++r)
    for (int c = 1; c <= 80; ++c) {
      const Cell& a = r <= first.height ? first.At(c, r) : BlankCell;
      const Cell& b = r <= again.height ? again.At(c, r) : BlankCell;
      if (std::memcmp(&a, &b, sizeof a) != 0) return false;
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

  ClearPage();
  DecodeHeartIntoPage(bytes, Page);
  Check(Page.height >= MinPageHeight && Page.height <= MaxPageHeight && Page.viewTop == 1);
  Check(WholeCells(Page));
  const PageGrid whole = std::move(Page);
  if (!HoldsIntroducer(whole)) {
    ClearPage();
    DecodeHeartIntoPage(HeartScreenBytes(whole), Page);
    Check(SameCells(whole, Page));
  }

  ClearPage();
  HeartPageReader reader;
  InPieces(bytes, [&](std::string_view piece) { return DecodeHeartIntoPage(reader, piece, Page); });
  Check(SamePage(whole, Page));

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
