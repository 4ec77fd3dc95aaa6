// SPDX-License-Identifier: GPL-2.0-or-later
// XBin: an 11-byte header (the mark "XBIN" 0x1A, width, height, font height,
// flags), an optional palette of 16 colours and an optional font, then the
// cells as binary text, plain or in runs. A run starts with a byte whose top
// two bits say what repeats (nothing, the character, the attribute, both)
// and whose low six bits are the run's length less one.
#include <string>

#include "formats/ArtReaders.h"
#include "formats/LittleEndian.h"

namespace tintbox {

namespace {

constexpr std::string_view Mark = "XBIN\x1a";
constexpr size_t HeaderBytes = 11;
constexpr size_t WidthAt = 5, HeightAt = 7, FontHeightAt = 9, FlagsAt = 10;
constexpr size_t PaletteBytes = 48;
constexpr int DefaultFontHeight = 16;
constexpr int MaxFontHeight = 32;
constexpr size_t FontCharacters = 256;
constexpr size_t BigFontCharacters = 512;

constexpr uint8_t PaletteFlag = 0x01;
constexpr uint8_t FontFlag = 0x02;
constexpr uint8_t CompressedFlag = 0x04;
constexpr uint8_t NonBlinkFlag = 0x08;
constexpr uint8_t BigFontFlag = 0x10;  // 512 characters

enum RunKind : uint8_t { Plain = 0x00, SameCharacter = 0x40, SameAttribute = 0x80, SameBoth = 0xC0 };
constexpr int LongestRun = 64;


// Lays the cells out row by row as they come, keeping the columns a page holds.
struct CellSink {
  PageGrid& page;
  int width;
  int height;
  long index = 0;
  int row = 1;     // where the next cell goes
  int column = 0;  // zero-based
  bool Full() const { return index >= static_cast<long>(width) * height; }
  void Put(uint8_t ch, uint8_t attr) {
    if (column < page.width) page.At(column + 1, row) = CellOf(ch, attr);
    ++index;
    if (++column == width) {
      column = 0;
      ++row;
    }
  }
};

void ReadPlain(std::string_view cells, CellSink& sink) {
  for (size_t i = 0; i + 1 < cells.size() && !sink.Full(); i += 2)
    sink.Put(static_cast<uint8_t>(cells[i]), static_cast<uint8_t>(cells[i + 1]));
}

void ReadRuns(std::string_view runs, CellSink& sink) {
  size_t i = 0;
  auto next = [&](uint8_t& byte) {
    if (i >= runs.size()) return false;
    byte = static_cast<uint8_t>(runs[i++]);
    return true;
  };
  uint8_t head = 0;
  while (!sink.Full() && next(head)) {
    uint8_t kind = head & 0xC0;
    int length = (head & 0x3F) + 1;
    uint8_t ch = 0, attr = 0;
    if ((kind == SameCharacter || kind == SameBoth) && !next(ch)) return;
    if ((kind == SameAttribute || kind == SameBoth) && !next(attr)) return;
    for (int k = 0; k < length && !sink.Full(); ++k) {
      if ((kind == Plain || kind == SameAttribute) && !next(ch)) return;
      if ((kind == Plain || kind == SameCharacter) && !next(attr)) return;
      sink.Put(ch, attr);
    }
  }
}


// Runs of one row: cells that repeat both character and attribute go in a
// run of both; the rest go in plain runs.
void AppendRuns(const Cell* row, int count, std::string& out) {
  int i = 0;
  while (i < count) {
    int same = 1;
    while (i + same < count && same < LongestRun && row[i + same] == row[i]) ++same;
    if (same >= 2) {
      out += static_cast<char>(SameBoth | (same - 1));
      out += static_cast<char>(row[i].character);
      out += static_cast<char>(AttributeOf(row[i]));
      i += same;
      continue;
    }
    int plain = 1;
    while (i + plain < count && plain < LongestRun &&
           !(i + plain + 1 < count && row[i + plain] == row[i + plain + 1]))
      ++plain;
    out += static_cast<char>(Plain | (plain - 1));
    for (int k = 0; k < plain; ++k) {
      out += static_cast<char>(row[i + k].character);
      out += static_cast<char>(AttributeOf(row[i + k]));
    }
    i += plain;
  }
}

// The palette's channels are the VGA's six bits, 0..63; the page keeps
// eight, and six again give back the file's own numbers.
constexpr auto EightBits = EightBitChannel;
constexpr auto SixBits = SixBitChannel;

void ReadPalette(std::string_view bytes, PagePalette& palette) {
  for (size_t i = 0; i < palette.size(); ++i)
    palette[i] = RgbColor{EightBits(static_cast<uint8_t>(bytes[3 * i])), EightBits(static_cast<uint8_t>(bytes[3 * i + 1])),
                          EightBits(static_cast<uint8_t>(bytes[3 * i + 2]))};
}

// The palette when it is not the VGA's, and the font the page brought.
uint8_t ExtrasFlags(const PageGrid& page) {
  uint8_t flags = page.palette == VgaPalette ? 0 : PaletteFlag;
  if (!page.font.glyphs.empty()) {
    flags |= FontFlag;
    if (page.font.glyphs.size() == BigFontCharacters * page.font.height) flags |= BigFontFlag;
  }
  return flags;
}

// The palette (when it is not the VGA's) and the font, byte after byte, to put.
template <typename Put>
void EncodeExtras(const PageGrid& page, Put put) {
  if (page.palette != VgaPalette)
    for (const RgbColor& c : page.palette)
      for (uint8_t channel : {c.red, c.green, c.blue}) put(static_cast<char>(SixBits(channel)));
  for (char glyphRow : page.font.glyphs) put(glyphRow);
}

void AppendExtras(const PageGrid& page, std::string& out) {
  out.reserve(out.size() + PaletteBytes + page.font.glyphs.size());
  EncodeExtras(page, [&](char byte) { out += byte; });
}

uint8_t FontHeightOf(const PageGrid& page) {
  return static_cast<uint8_t>(page.font.glyphs.empty() ? DefaultFontHeight : page.font.height);
}

}  // namespace

bool ReadXBin(std::string_view data, PageGrid& page, std::vector<std::string>& notices, std::string& reason) {
  if (data.size() < HeaderBytes || data.substr(0, Mark.size()) != Mark) {
    ClearGrid(page);
    reason = "not an XBin file";
    return false;
  }
  int width = ReadWord(data, WidthAt);
  int height = ReadWord(data, HeightAt);
  int fontHeight = static_cast<uint8_t>(data[FontHeightAt]);
  uint8_t flags = static_cast<uint8_t>(data[FlagsAt]);
  if (width == 0 || height == 0) {
    ClearGrid(page);
    reason = "an XBin file with no cells";
    return false;
  }
  PreparePage(page, width, notices);
  size_t at = HeaderBytes;
  if (flags & PaletteFlag) {
    if (data.size() >= at + PaletteBytes) ReadPalette(data.substr(at, PaletteBytes), page.palette);
    at += PaletteBytes;
  }
  if (flags & FontFlag) {
    const int glyphHeight = fontHeight == 0 ? DefaultFontHeight : fontHeight;
    const size_t fontBytes = static_cast<size_t>(glyphHeight) * ((flags & BigFontFlag) ? BigFontCharacters : FontCharacters);
    // The font is kept to be written back.
    if (glyphHeight <= MaxFontHeight && data.size() >= at + fontBytes) {
      page.font.height = static_cast<uint8_t>(glyphHeight);
      page.font.glyphs.assign(data.substr(at, fontBytes));
    }
    at += fontBytes;
  }
  if (height > MaxPageHeight) {
    height = MaxPageHeight;
    notices.emplace_back(TooManyRowsMessage);
  }
  page.brightBackgrounds = (flags & NonBlinkFlag) != 0;
  SetPageHeight(page, height);
  if (height < MinPageHeight) page.fileRows = static_cast<uint16_t>(height);
  CellSink sink{page, width, height};
  std::string_view cells = at < data.size() ? data.substr(at) : std::string_view();
  if (flags & CompressedFlag)
    ReadRuns(cells, sink);
  else
    ReadPlain(cells, sink);
  return true;
}

size_t EncodeXBin(const PageGrid& page, char* out, size_t capacity) {
  if (capacity < XBinBytesFor(page.width, page.height)) return 0;
  size_t n = 0;
  const int rows = RowsToWrite(page);
  for (char c : Mark) out[n++] = c;
  for (uint16_t v : {page.width, static_cast<uint16_t>(rows)}) {
    PutWord(out, n, v);
    n += 2;
  }
  out[n++] = static_cast<char>(FontHeightOf(page));
  out[n++] = static_cast<char>(ExtrasFlags(page) | (page.brightBackgrounds ? NonBlinkFlag : 0));
  EncodeExtras(page, [&](char byte) {
    if (n < capacity) out[n++] = byte;
  });
  if (capacity - n < static_cast<size_t>(page.width) * static_cast<size_t>(rows) * 2) return 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= page.width; ++c) {
      const Cell& cell = page.At(c, r);
      out[n++] = static_cast<char>(cell.character);
      out[n++] = static_cast<char>(AttributeOf(cell));
    }
  return n;
}

std::string XBinBytes(const PageGrid& page) {
  std::string out(Mark);
  AppendWord(out, page.width);
  const int rows = RowsToWrite(page);
  AppendWord(out, static_cast<uint16_t>(rows));
  out += static_cast<char>(FontHeightOf(page));
  out += static_cast<char>(CompressedFlag | ExtrasFlags(page) | (page.brightBackgrounds ? NonBlinkFlag : 0));
  AppendExtras(page, out);
  for (int r = 1; r <= rows; ++r) AppendRuns(&page.At(1, r), page.width, out);
  return out;
}

}  // namespace tintbox
