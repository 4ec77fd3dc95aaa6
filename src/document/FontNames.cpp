// SPDX-License-Identifier: GPL-2.0-or-later
#include "document/FontNames.h"

#include <algorithm>
#include <array>

namespace tintbox {

namespace {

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

std::string Trimmed(std::string_view name) {
  const size_t end = name.find_last_not_of(std::string_view("\0 ", 2));
  return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
         });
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

std::string LenderFontFile(const NamedConsoleFont& font) { return FileOf(LenderCodePage, font.rows); }

}  // namespace tintbox
