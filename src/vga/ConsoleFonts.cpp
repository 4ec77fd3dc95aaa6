// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/ConsoleFonts.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "formats/LittleEndian.h"

namespace tintbox {

namespace {

constexpr size_t Glyphs = 256;
constexpr size_t MostFontBytes = 1 << 20;

// The PC's text fonts by the names records give them.
struct FontFamily {
  std::string_view name;
  int rows;
};
constexpr std::array<FontFamily, 4> Families = {{
    {.name = "IBM VGA", .rows = 16},
    {.name = "IBM VGA50", .rows = 8},
    {.name = "IBM EGA", .rows = 14},
    {.name = "IBM EGA43", .rows = 8},
}};
constexpr int PcCodePage = 437;
constexpr std::array<int, 5> CodePages = {PcCodePage, 850, 857, 865, 866};

// Code page 865 is code page 437 but for three characters; code page 850
// has those three elsewhere.
constexpr int NearestCodePage = 865;
constexpr int LenderCodePage = 850;
struct BorrowedGlyph {
  uint8_t character;  // in code page 437 (and 865, which has another there)
  uint8_t lender;     // where code page 850 has it
};
constexpr std::array<BorrowedGlyph, 3> Borrowed = {{
    {.character = 0x9B, .lender = 0xBD},  // cent sign
    {.character = 0x9D, .lender = 0xBE},  // yen sign
    {.character = 0xAF, .lender = 0xAF},  // right guillemet
}};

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

std::string FileOf(int codePage, int rows) {
  return "cp" + std::to_string(codePage) + "-8x" + std::to_string(rows) + ".psf.gz";
}

}  // namespace

std::optional<NamedConsoleFont> ConsoleFontNamed(std::string_view sauceName) {
  const std::string name = Trimmed(sauceName);
  for (const FontFamily& family : Families) {
    if (SameName(name, family.name)) return NamedConsoleFont{family.rows, PcCodePage};
    for (int codePage : CodePages)
      if (SameName(name, std::string(family.name) + " " + std::to_string(codePage)))
        return NamedConsoleFont{family.rows, codePage};
  }
  return std::nullopt;
}

bool IsVgaFontName(std::string_view sauceName) {
  return Trimmed(sauceName).empty() || ConsoleFontNamed(sauceName) == NamedConsoleFont{};
}

std::string ConsoleFontFile(const NamedConsoleFont& font) {
  return FileOf(font.codePage == PcCodePage ? NearestCodePage : font.codePage, font.rows);
}

bool ReadNamedFont(const NamedConsoleFont& font, std::vector<uint8_t>& glyphs, std::string_view folder) {
  const std::string at = std::string(folder) + "/";
  if (!ReadConsoleFont(at + ConsoleFontFile(font), font.rows, glyphs)) return false;
  if (font.codePage != PcCodePage) return true;
  std::vector<uint8_t> lender;
  if (!ReadConsoleFont(at + FileOf(LenderCodePage, font.rows), font.rows, lender)) return false;
  const size_t rows = static_cast<size_t>(font.rows);
  for (const BorrowedGlyph& b : Borrowed)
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
