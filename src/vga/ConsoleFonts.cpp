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

std::string Trimmed(std::string_view name) {
  const size_t end = name.find_last_not_of(std::string_view("\0 ", 2));
  return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
         });
}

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

const NamedConsoleFont* ConsoleFontNamed(std::string_view sauceName) {
  const std::string name = Trimmed(sauceName);
  for (const NamedConsoleFont& font : NamedConsoleFonts)
    if (SameName(font.sauceName, name)) return &font;
  return nullptr;
}

bool IsVgaFontName(std::string_view sauceName) {
  const std::string name = Trimmed(sauceName);
  return name.empty() || SameName(name, "IBM VGA") || SameName(name, "IBM VGA 437");
}

bool ReadConsoleFont(const std::string& path, std::vector<GlyphRows>& glyphs) {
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
  if (width != 8 || height != static_cast<size_t>(CellHeight) || count < Glyphs) return false;
  if (at > bytes.size() || bytes.size() - at < Glyphs * CellHeight) return false;
  glyphs.assign(Glyphs, GlyphRows{});
  for (size_t i = 0; i < Glyphs; ++i)
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + i * CellHeight), CellHeight, glyphs[i].begin());
  return true;
}

}  // namespace tintbox
