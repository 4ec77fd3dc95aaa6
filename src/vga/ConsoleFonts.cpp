// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/ConsoleFonts.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "formats/LittleEndian.h"

namespace tintbox {

namespace {

constexpr size_t Glyphs = 256;
constexpr size_t MostFontBytes = 1 << 20;

// The whole file, gunzipped where it is gzipped (zlib reads plain files too).
bool ReadFontFile(const std::string& path, std::string& bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[16384];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0 && bytes.size() < MostFontBytes)
    bytes.append(buffer, static_cast<size_t>(got));
  const bool ok = got == 0;
  gzclose(file);
  return ok;
}

}  // namespace

bool ReadNamedFont(const NamedConsoleFont& font, std::vector<uint8_t>& glyphs, std::string_view folder) {
  const std::string at = std::string(folder) + "/";
  if (!ReadConsoleFont(at + ConsoleFontFile(font), font.rows, glyphs)) return false;
  if (!BorrowsGlyphs(font)) return true;
  std::vector<uint8_t> lender;
  if (!ReadConsoleFont(at + LenderFontFile(font), font.rows, lender)) return false;
  const size_t rows = static_cast<size_t>(font.rows);
  for (const BorrowedGlyph& b : BorrowedGlyphs)
    std::copy_n(lender.begin() + static_cast<std::ptrdiff_t>(b.lender * rows), rows,
                glyphs.begin() + static_cast<std::ptrdiff_t>(b.character * rows));
  return true;
}

bool ReadConsoleFont(const std::string& path, int rows, std::vector<uint8_t>& glyphs) {
  std::string bytes;
  if (!ReadFontFile(path, bytes)) return false;
  size_t at = 0, height = 0, width = 8, count = 0;
  if (bytes.size() >= 4 && static_cast<uint8_t>(bytes[0]) == 0x36 && static_cast<uint8_t>(bytes[1]) == 0x04) {
    at = 4;  // version 1: 8 pixels wide, the glyphs' height, 256 or 512 of them
    height = static_cast<uint8_t>(bytes[3]);
    count = (bytes[2] & 1) ? 2 * Glyphs : Glyphs;
  } else if (bytes.size() >= 32 && bytes.compare(0, 4, "\x72\xb5\x4a\x86") == 0) {
    at = ReadLong(bytes, 8);
    count = ReadLong(bytes, 16);
    height = ReadLong(bytes, 24);
    width = ReadLong(bytes, 28);
    if (ReadLong(bytes, 20) != height) return false;  // a row in more than one byte
  } else {
    return false;
  }
  if (width != 8 || rows <= 0 || height != static_cast<size_t>(rows) || count < Glyphs) return false;
  if (at > bytes.size() || bytes.size() - at < Glyphs * height) return false;
  glyphs.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + Glyphs * height));
  return true;
}

}  // namespace tintbox
