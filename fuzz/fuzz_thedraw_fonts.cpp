// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes through the TheDraw font reader. A file it takes must hold
// only glyphs the page can take, each with every cell of its box, and reading
// must never look past the bytes it was given (the address checker sees to
// that); a file it refuses leaves no fonts and says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/TheDrawFont.h"

namespace {

using namespace tintbox;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the size given, so that any read past its end is caught.
  std::vector<char> copy(data, data + size);
  std::string_view bytes(copy.data(), copy.size());
  std::vector<TheDrawFont> fonts, listed;
  std::string reason, listReason;
  bool ok = ReadTheDrawFonts(bytes, fonts, reason);
  // The list's read, which keeps no cells, takes and refuses the same files.
  Check(ReadTheDrawFonts(bytes, listed, listReason, false) == ok && listReason == reason);
  Check(listed.size() == fonts.size());
  if (!ok) {
    Check(fonts.empty() && !reason.empty());
    return 0;
  }
  Check(!fonts.empty());
  for (const TheDrawFont& font : fonts) {
    Check(font.name.size() <= 12);
    Check(font.type <= TheDrawFontType::Color);
    Check(font.spacing <= 40);
    for (int16_t index : font.glyphIndex) Check(index >= -1 && index < static_cast<int>(font.glyphs.size()));
    for (const TheDrawGlyph& g : font.glyphs) {
      Check(g.columns <= TheDrawMaxGlyphColumns && g.rows <= TheDrawMaxGlyphRows);
      Check(g.columns >= g.width && g.rows >= g.height);
      Check(g.cells.size() == static_cast<size_t>(g.columns) * g.rows);
    }
  }
  return 0;
}
