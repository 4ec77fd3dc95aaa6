// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// TheDraw font files made from the format's layout, for the tests and the
// benchmarks: the 20-byte mark, then for each font its 213-byte header (font
// mark, name length and 12 name bytes, 4 reserved bytes, type, spacing + 1,
// data size, 94 offsets) and its glyph data.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tintbox::test {

struct TdfGlyph {
  char character;
  uint8_t width;
  uint8_t height;
  // The cells as stored: rows separated by "\r"; the glyph's final 0x00 is
  // added. Colour fonts give two bytes a cell.
  std::string cells;
};

struct TdfFont {
  std::string name;
  uint8_t type = 1;          // 0 outline, 1 block, 2 colour
  uint8_t spacingByte = 1;   // stored: the spacing plus one
  std::vector<TdfGlyph> glyphs;
  // Characters that point at the glyph of another: {character, shares}.
  std::vector<std::pair<char, char>> shared;
};

inline void AppendTdfWord(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

// One font: its header and data. separator: the 0x00 TheDraw's font editor
// leaves at the end of every font's data but the last, counted in its size.
inline std::string TdfFontBytes(const TdfFont& font, bool separator = false) {
  std::string data;
  std::array<unsigned, 94> offsets;
  offsets.fill(0xFFFF);
  for (const TdfGlyph& g : font.glyphs) {
    offsets[static_cast<size_t>(g.character - '!')] = static_cast<unsigned>(data.size());
    data += static_cast<char>(g.width);
    data += static_cast<char>(g.height);
    data += g.cells;
    data += '\0';
  }
  for (auto [character, shares] : font.shared)
    offsets[static_cast<size_t>(character - '!')] = offsets[static_cast<size_t>(shares - '!')];
  if (separator) data += '\0';
  std::string out("\x55\xAA\x00\xFF", 4);
  out += static_cast<char>(font.name.size());
  std::string name = font.name;
  name.resize(12, '\0');
  out += name;
  out += std::string(4, '\0');
  out += static_cast<char>(font.type);
  out += static_cast<char>(font.spacingByte);
  AppendTdfWord(out, static_cast<unsigned>(data.size()));
  for (unsigned o : offsets) AppendTdfWord(out, o);
  return out + data;
}

inline const std::string TdfFileMark = "\x13TheDraw FONTS file\x1a";

inline std::string TdfFileBytes(const std::vector<TdfFont>& fonts) {
  std::string out = TdfFileMark;
  for (size_t i = 0; i < fonts.size(); ++i) out += TdfFontBytes(fonts[i], i + 1 < fonts.size());
  return out;
}

}  // namespace tintbox::test
