// Arbitrary bytes through the SAUCE split and the ANSI, binary-text and XBin
// readers. Every picture read must be whole (80 cells a row, colours 0..15,
// no more rows than the limit) and must come back the same through the
// binary-text and XBin writers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/ArtReaders.h"
#include "files/Sauce.h"

namespace {

using namespace tintbox;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckArt(const TextArt& art) {
  Check(art.rows >= 0 && art.rows <= ArtMaxRows);
  Check(art.cells.size() == static_cast<size_t>(art.rows) * ArtColumns);
  // A tall picture from a few header bytes would only slow the search down.
  if (art.rows > 200) return;
  for (const ArtCell& c : art.cells) Check(c.fore < 16 && c.back < 16);

  TextArt back;
  ReadBinaryText(BinaryTextBytes(art), ArtColumns, art.brightBackgrounds, back);
  Check(back.cells == art.cells);
  std::string reason;
  if (art.rows > 0) {
    Check(ReadXBin(XBinBytes(art), back, reason));
    Check(back.cells == art.cells && back.brightBackgrounds == art.brightBackgrounds);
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

  TextArt art;
  ReadAnsiArt(bytes, size % 2 == 0, art);
  CheckArt(art);
  ReadBinaryText(bytes, size > 0 ? data[0] % 200 : 80, false, art);
  CheckArt(art);
  std::string reason;
  if (ReadXBin(bytes, art, reason)) CheckArt(art);
  return 0;
}
