// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Cp437.h"

#include <algorithm>
#include <utility>

namespace tintbox {

constexpr std::array<char32_t, 256> Cp437Glyphs = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};

namespace {

using Pair = std::pair<char32_t, uint8_t>;

// Characters that look like a CP437 glyph but are not the one the table shows:
// what other code pages and fonts call the same cell.
constexpr std::array<Pair, 8> Aliases = {{
    {U'\u00A0', 0xFF},  // no-break space: the PC's blank at 0xFF
    {U'β', 0xE1},       // Greek beta, drawn as sharp s
    {U'μ', 0xE6},       // Greek mu, the micro sign
    {U'Ω', 0xEA},       // ohm sign
    {U'ϕ', 0xED},       // phi symbol
    {U'∅', 0xED},       // empty set, drawn as phi
    {U'∈', 0xEE},       // element of, drawn as epsilon
    {U'⋅', 0xF9},       // dot operator
}};

constexpr auto BuildReverse() {
  std::array<Pair, 254 + Aliases.size()> table{};
  size_t n = 0;
  for (int code = 1; code < 0xFF; ++code) table[n++] = {Cp437Glyphs[code], static_cast<uint8_t>(code)};
  for (const Pair& alias : Aliases) table[n++] = alias;
  std::sort(table.begin(), table.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
  return table;
}

constexpr auto Reverse = BuildReverse();

}  // namespace

int UnicodeToCp437(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
  auto it = std::lower_bound(Reverse.begin(), Reverse.end(), ch,
                             [](const Pair& p, char32_t c) { return p.first < c; });
  if (it == Reverse.end() || it->first != ch) return -1;
  return it->second;
}

std::string GlyphsInUtf8(std::string_view bytes) {
  std::string text;
  std::array<char, 4> encoded;
  for (char byte : bytes) {
    EncodeUtf8(Cp437Glyphs[static_cast<uint8_t>(byte)], encoded);
    for (char c : encoded)
      if (c != 0) text += c;
  }
  return text;
}

}  // namespace tintbox
