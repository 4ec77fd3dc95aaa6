// SPDX-License-Identifier: GPL-2.0-or-later
#include "formats/TheDrawFont.h"

#include <algorithm>

#include "formats/LittleEndian.h"

namespace tintbox {

namespace {

constexpr std::string_view FileMark = "\x13TheDraw FONTS file\x1a";
constexpr std::string_view FontMark{"\x55\xAA\x00\xFF", 4};
constexpr size_t FontHeaderBytes = 213;
constexpr size_t NameLengthAt = 4, NameAt = 5, TypeAt = 21, SpacingAt = 22, DataSizeAt = 23, OffsetsAt = 25;
constexpr size_t NameBytes = 12;
constexpr uint16_t NoGlyph = 0xFFFF;
// The spacing is stored one more than it is, up to 40 columns.
constexpr int MaxSpacing = 40;

constexpr uint8_t RowEnd = 0x0D, GlyphEnd = 0x00, Descender = '&', SaucePrefix = 0x1A;
// In outline fonts a "@" keeps a row's place without covering anything.
constexpr uint8_t OutlineFiller = '@';


// A font's name for a message: printable ASCII only, in quotes.
std::string Quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out + "\"";
}

std::string FontLabel(size_t number, std::string_view name) {
  return "font " + std::to_string(number) + " (" + Quoted(name) + ")";
}

std::string CharacterLabel(uint8_t character) { return std::string("\"") + static_cast<char>(character) + "\""; }

// "the glyph of "A" in font 1 ("NAME")", for the messages: made only when
// one is said, as a font has up to 94 glyphs.
std::string GlyphLabel(uint8_t character, const std::string& fontLabel) {
  return "the glyph of " + CharacterLabel(character) + " in " + fontLabel;
}

struct GlyphReader {
  std::string_view data;  // the font's glyph data
  TheDrawFontType type;
  uint8_t character;
  const std::string& fontLabel;
  std::string& reason;

  bool Fail(const std::string& what) {
    reason = GlyphLabel(character, fontLabel) + " " + what;
    return false;
  }

  // Goes over the glyph's cells twice: once to check them and find the box
  // they fill, and, when the cells are wanted, once to put them in it.
  bool Read(size_t start, TheDrawGlyph& glyph, bool keepCells) {
    if (data.size() - start < 2) return Fail("is cut off by the end of the font's data");
    glyph.width = static_cast<uint8_t>(data[start]);
    glyph.height = static_cast<uint8_t>(data[start + 1]);
    if (glyph.width > TheDrawMaxGlyphColumns) return TooWide(glyph.width);
    if (glyph.height > TheDrawMaxGlyphRows) return TooTall(glyph.height);
    size_t columns = glyph.width, rows = 0;
    bool ok = Walk(start + 2, [&](size_t, size_t, const TheDrawCell&) {}, [&](size_t row, size_t length) {
      if (length > TheDrawMaxGlyphColumns) return TooWide(length);
      if (row + 1 > TheDrawMaxGlyphRows) return TooTall(row + 1);
      columns = std::max(columns, length);
      rows = row + 1;
      return true;
    });
    if (!ok) return false;
    glyph.columns = static_cast<uint8_t>(columns);
    glyph.rows = static_cast<uint8_t>(std::max<size_t>(glyph.height, rows));
    if (!keepCells) return true;
    glyph.cells.assign(static_cast<size_t>(glyph.columns) * glyph.rows, TheDrawCell{});
    return Walk(
        start + 2,
        [&](size_t row, size_t column, const TheDrawCell& cell) {
          if (cell.opaque) glyph.cells[row * columns + column] = cell;
        },
        [](size_t, size_t) { return true; });
  }

  // Hands each cell to put with its row and column, and each row's end to
  // endRow with the row's length (a descender's mark not counted), which may
  // stop the walk; false when the data is cut off inside a cell.
  template <typename Put, typename EndRow>
  bool Walk(size_t p, Put&& put, EndRow&& endRow) {
    size_t row = 0, column = 0;
    bool pending = false, lastWasMark = false;
    while (p < data.size()) {
      auto byte = static_cast<uint8_t>(data[p]);
      if (byte == GlyphEnd) break;
      if (byte == RowEnd) {
        if (!endRow(row, column - (lastWasMark ? 1 : 0))) return false;
        ++row;
        column = 0;
        pending = lastWasMark = false;
        ++p;
        continue;
      }
      pending = true;
      lastWasMark = byte == Descender;
      TheDrawCell cell;
      cell.character = byte;
      cell.opaque = true;
      if (lastWasMark) {
        cell = TheDrawCell{};  // transparent; at a row's end the mark of a descender
        ++p;
      } else if (type == TheDrawFontType::Color) {
        if (p + 1 >= data.size()) return Fail("is cut off inside a cell: its colour byte is missing");
        cell.attribute = static_cast<uint8_t>(data[p + 1]);
        p += 2;
      } else {
        if (type == TheDrawFontType::Outline && byte == OutlineFiller) cell.opaque = false;
        ++p;
      }
      put(row, column, cell);
      ++column;
    }
    // A glyph whose data ends without its 0x00 keeps what it has.
    return !pending || endRow(row, column - (lastWasMark ? 1 : 0));
  }

  bool TooWide(size_t columns) {
    return Fail("is " + std::to_string(columns) + " columns wide; the page has " +
                std::to_string(TheDrawMaxGlyphColumns));
  }
  bool TooTall(size_t rows) {
    return Fail("is " + std::to_string(rows) + " rows tall; at most " + std::to_string(TheDrawMaxGlyphRows) +
                " fit on the page");
  }
};

// Reads the font whose header starts at pos; on success pos is past its data.
bool ReadFont(std::string_view bytes, size_t& pos, size_t number, TheDrawFont& font, std::string& reason,
              bool keepCells) {
  std::string_view header = bytes.substr(pos);
  size_t nameLength = std::min<size_t>(static_cast<uint8_t>(header[NameLengthAt]), NameBytes);
  font.name = std::string(header.substr(NameAt, nameLength));
  // Some writers pad the name with NUL bytes inside its length.
  font.name.erase(std::remove(font.name.begin(), font.name.end(), '\0'), font.name.end());
  std::string label = FontLabel(number, font.name);
  auto type = static_cast<uint8_t>(header[TypeAt]);
  if (type > static_cast<uint8_t>(TheDrawFontType::Color)) {
    reason = label + " is of type " + std::to_string(type) +
             "; TheDraw fonts are outline (0), block (1) or colour (2)";
    return false;
  }
  font.type = static_cast<TheDrawFontType>(type);
  int spacing = static_cast<uint8_t>(header[SpacingAt]);
  font.spacing = static_cast<uint8_t>(std::clamp(spacing - 1, 0, MaxSpacing));
  size_t dataSize = ReadWord(header, DataSizeAt);
  size_t dataAt = pos + FontHeaderBytes;
  if (bytes.size() - dataAt < dataSize) {
    reason = label + " has " + std::to_string(dataSize) + " bytes of glyphs, but the file ends after " +
             std::to_string(bytes.size() - dataAt) + ": it is cut off";
    return false;
  }
  std::string_view data = bytes.substr(dataAt, dataSize);
  std::vector<uint16_t> readOffsets;  // the glyph at readOffsets[i] is font.glyphs[i]
  for (int i = 0; i < TheDrawCharacters; ++i) {
    uint16_t offset = ReadWord(header, OffsetsAt + 2 * static_cast<size_t>(i));
    font.glyphIndex[static_cast<size_t>(i)] = -1;
    if (offset == NoGlyph) continue;
    auto character = static_cast<uint8_t>(TheDrawFirstCharacter + i);
    if (offset >= dataSize) {
      reason = GlyphLabel(character, label) + " starts at byte " + std::to_string(offset) +
               ", past the end of the font's " + std::to_string(dataSize) + " bytes of glyphs";
      return false;
    }
    auto known = std::find(readOffsets.begin(), readOffsets.end(), offset);
    if (known != readOffsets.end()) {
      font.glyphIndex[static_cast<size_t>(i)] = static_cast<int16_t>(known - readOffsets.begin());
      continue;
    }
    TheDrawGlyph glyph;
    GlyphReader reader{data, font.type, character, label, reason};
    if (!reader.Read(offset, glyph, keepCells)) return false;
    font.glyphIndex[static_cast<size_t>(i)] = static_cast<int16_t>(font.glyphs.size());
    font.glyphs.push_back(std::move(glyph));
    readOffsets.push_back(offset);
  }
  pos = dataAt + dataSize;
  return true;
}

}  // namespace

std::string_view TheDrawFontTypeName(TheDrawFontType type) {
  switch (type) {
    case TheDrawFontType::Outline: return "outline";
    case TheDrawFontType::Block: return "block";
    case TheDrawFontType::Color: return "colour";
  }
  return "block";
}

const TheDrawGlyph* TheDrawFont::Glyph(uint8_t character) const {
  if (character < TheDrawFirstCharacter || character > TheDrawLastCharacter) return nullptr;
  int16_t index = glyphIndex[character - TheDrawFirstCharacter];
  return index < 0 ? nullptr : &glyphs[static_cast<size_t>(index)];
}

bool ReadTheDrawFonts(std::string_view bytes, std::vector<TheDrawFont>& fonts, std::string& reason, bool keepCells) {
  fonts.clear();
  if (bytes.substr(0, FileMark.size()) != FileMark) {
    reason = "not a TheDraw font file: it does not begin with \"TheDraw FONTS file\"";
    return false;
  }
  size_t pos = FileMark.size();
  while (pos < bytes.size()) {
    auto byte = static_cast<uint8_t>(bytes[pos]);
    if (byte == SaucePrefix) break;
    // Some writers end the list with a 0x00, others put one between fonts.
    if (byte == 0x00 && bytes.substr(pos + 1, FontMark.size()) != FontMark) break;
    if (byte == 0x00) ++pos;
    size_t number = fonts.size() + 1;
    if (bytes.substr(pos, FontMark.size()) != FontMark) {
      reason = fonts.empty() ? "the file holds no font: its first font does not begin with the font mark"
                             : "the file holds bytes after font " + std::to_string(fonts.size()) +
                                   " that are not a font: font " + std::to_string(number) +
                                   " does not begin with the font mark";
      fonts.clear();
      return false;
    }
    if (bytes.size() - pos < FontHeaderBytes) {
      reason = "the file ends inside the header of font " + std::to_string(number) + ": it is cut off";
      fonts.clear();
      return false;
    }
    TheDrawFont font;
    if (!ReadFont(bytes, pos, number, font, reason, keepCells)) {
      fonts.clear();
      return false;
    }
    fonts.push_back(std::move(font));
  }
  if (fonts.empty()) {
    reason = "the file holds no fonts";
    return false;
  }
  return true;
}

}  // namespace tintbox
