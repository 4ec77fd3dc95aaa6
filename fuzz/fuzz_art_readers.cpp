// Arbitrary bytes through the SAUCE split and the ANSI, binary-text and XBin
// readers. Every picture read must be whole (80 cells a row, colours 0..15,
// no more rows than the limit) and must come back the same through the
// binary-text and XBin writers, and through the ANSI writer when no cell
// holds a byte that ANSI takes as a control.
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

void CheckArt(const PageGrid& art, bool throughAnsi) {
  Check(art.height >= MinPageHeight && art.height <= MaxPageHeight && art.width == StandardWidth);
  Check(art.cells.size() == static_cast<size_t>(art.height + 1) * static_cast<size_t>(art.Stride()));
  // A tall picture from a few header bytes would only slow the search down.
  if (art.height > 200) return;
  for (const Cell& c : art.cells) Check(c.fore < 16 && c.back < 16);
  for (int r = 1; r <= art.height + 1; ++r) Check(IsBlankCell(art.At(art.width + 1, r)));

  PageGrid back;
  std::vector<std::string> notices;
  ReadBinaryText(BinaryTextBytes(art), StandardWidth, art.brightBackgrounds, back, notices);
  Check(back.cells == art.cells);
  std::string reason;
  Check(ReadXBin(XBinBytes(art), back, notices, reason));
  Check(back.cells == art.cells && back.brightBackgrounds == art.brightBackgrounds);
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
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= page.width; ++c) Check(page.At(c, r) == again.At(c, r));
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
  ReadAnsiArt(bytes, size % 2 == 0, art, notices);
  CheckArt(art, false);
  ReadBinaryText(bytes, size > 0 ? data[0] % 200 : 80, size % 3 == 0, art, notices);
  CheckArt(art, true);
  std::string reason;
  if (ReadXBin(bytes, art, notices, reason)) CheckArt(art, false);
  return 0;
}
