// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <ctime>

#include "console/Colors.h"
#include "formats/ArtFiles.h"
#include "formats/ArtReaders.h"
#include "formats/ScreenFormats.h"

namespace tintbox {

namespace {

// Binary text keeps its width in pairs of columns as its file type, one
// byte: 510 columns at most.
uint8_t BinaryTextFileType(const PageGrid& page) {
  return static_cast<uint8_t>(std::min(BinaryTextColumns(page.width), MaxBinaryTextColumns) / 2);
}

// The record to write: the one read, with the date, size, type, width,
// rows and iCE flag of the file being written.
std::string RecordFor(const PageGrid& page, SauceDataType type, uint8_t fileType, size_t size, int rows,
                      std::string_view date) {
  SauceRecord s = SauceRecord::Blank();
  if (page.sauce) s = *page.sauce;
  SetSauceText(s.date, date);
  s.fileSize = static_cast<uint32_t>(size);
  s.dataType = static_cast<uint8_t>(type);
  s.fileType = fileType;
  bool character = type == SauceDataType::Character || type == SauceDataType::XBin;
  s.tInfo1 = character ? page.width : 0;
  s.tInfo2 = character ? static_cast<uint16_t>(rows) : 0;
  // The page's own mode, so that a record read with the flag and a flag the
  // user set are both written back as they are.
  bool ice = page.brightBackgrounds;
  s.flags = static_cast<uint8_t>((s.flags & ~SauceIceFlag) | (ice ? SauceIceFlag : 0));
  return SauceBytes(s);
}

// A page of 80 columns made in the editor is written as it always was; any
// other width needs the record that says it.
bool WantsRecord(const PageGrid& page) {
  return page.sauce.has_value() || page.width != StandardWidth || (page.brightBackgrounds && HasHighBackgrounds(page));
}

std::string WithRecord(const PageGrid& page, std::string data, SauceDataType type, uint8_t fileType, int rows,
                       std::string_view date) {
  if (!WantsRecord(page)) {
    // Cells that spell "SAUCE" where a record starts would be read as one:
    // the end-of-file mark after them moves them out of its place (every
    // reader stops at it or leaves it).
    if (SplitSauce(data).hasSauce) data += '\x1a';
    return data;
  }
  std::string record = RecordFor(page, type, fileType, data.size(), rows, date);
  data += '\x1a';
  data += record;
  return data;
}

}  // namespace

bool HasHighBackgrounds(const PageGrid& page) {
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= page.width; ++c)
      if (page.At(c, r).back >= 8) return true;
  return false;
}

namespace {

bool IsHeartCodeByte(uint8_t ch) {
  return ch == HeartCodeIntroducer || ch == '\r' || ch == '\n' || ch == ScreenFileEnd;
}

bool IsAnsiControlByte(uint8_t ch) { return ch == '\t' || ch == '\r' || ch == '\n' || ch == ScreenFileEnd || ch == 0x1B; }

}  // namespace

std::string CellCount(size_t cells) { return std::to_string(cells) + (cells == 1 ? " cell" : " cells"); }

namespace {

// A cell whose colours the VGA's sixteen cannot show: colours of its own, or
// colours of a palette the file brought.
bool HasOwnColors(const PageGrid& page, int column, int pageRow) {
  const CellRgb rgb = ShownColorsOf(page, column, pageRow);
  return rgb.fore || rgb.back;
}

}  // namespace

SaveLosses OwnColorLossesOf(const PageGrid& page, bool keepsPalette) {
  size_t own = page.rgbCells.size(), palette = 0;
  if (!keepsPalette && page.palette != VgaPalette)
    for (int r = 1; r <= page.height; ++r)
      for (int c = 1; c <= page.width; ++c)
        if (CellRgbAt(page, c, r) == nullptr && HasOwnColors(page, c, r)) ++palette;
  SaveLosses losses;
  losses.Add(own, "24-bit colours (the nearest of 16)");
  losses.Add(palette, "the file's palette (the VGA's colours)");
  return losses;
}

SaveLosses HeartCodeLossesOf(const PageGrid& page) {
  size_t high = 0, unpaired = 0, codes = 0;
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= page.width; ++c) {
      const Cell& cell = page.At(c, r);
      if (cell.back >= 8) ++high;
      HeartColors kept = HeartCodeColors(HeartCodeFor(cell.fore, cell.back));
      if (kept.fore != cell.fore || kept.back != (cell.back & 7) || HasOwnColors(page, c, r)) ++unpaired;
      if (IsHeartCodeByte(cell.character)) ++codes;
    }
  SaveLosses losses;
  losses.Add(high, page.brightBackgrounds ? "bright backgrounds (written dark)" : "blinking (written steady)");
  losses.Add(unpaired, "colours no pair has (the nearest pair)");
  losses.Add(codes, "glyphs 03 0A 0D 1A (read back as codes)");
  return losses;
}

SaveLosses AnsiLossesOf(const PageGrid& page) {
  size_t controls = 0;
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= page.width; ++c)
      if (IsAnsiControlByte(page.At(c, r).character)) ++controls;
  SaveLosses losses;
  losses.Add(controls, "glyphs 09 0A 0D 1A 1B (act as controls)");
  return losses;
}

int ColumnsPast80(const PageGrid& page, bool plainText) {
  for (int r = 1; r <= page.height; ++r)
    for (int c = HeartLineLength + 1; c <= page.width; ++c) {
      const Cell& cell = page.At(c, r);
      if (plainText ? cell.character != 0x20 : !IsBlankCell(cell)) return page.width - HeartLineLength;
    }
  return 0;
}

std::string TodaysSauceDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

std::string AnsiFileBytes(const PageGrid& page, std::string_view date) {
  return WithRecord(page, AnsiScreenBytes(page), SauceDataType::Character,
                    static_cast<uint8_t>(SauceCharacterType::Ansi), LastUsedRow(page, false), date);
}

size_t EncodeBinaryText(const PageGrid& page, char* out, size_t capacity) {
  size_t n = 0;
  const int columns = BinaryTextColumns(page.width);
  const int rows = RowsToWrite(page);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns && n + 2 <= capacity; ++c) {
      const Cell& cell = page.At(c, r);
      out[n++] = static_cast<char>(cell.character);
      out[n++] = static_cast<char>(Attribute(cell.fore, cell.back));
    }
  return n;
}

std::string BinaryTextFileBytes(const PageGrid& page, std::string_view date) {
  std::string data(static_cast<size_t>(page.height) * static_cast<size_t>(BinaryTextColumns(page.width)) * 2, '\0');
  data.resize(EncodeBinaryText(page, data.data(), data.size()));
  return WithRecord(page, std::move(data), SauceDataType::BinaryText, BinaryTextFileType(page), RowsToWrite(page),
                    date);
}

std::string XBinFileBytes(const PageGrid& page, std::string_view date) {
  return WithRecord(page, XBinBytes(page), SauceDataType::XBin, 0, RowsToWrite(page), date);
}

namespace {

std::string HeartBytes(const PageGrid& page, std::string_view) { return HeartScreenBytes(page); }
std::string PlainBytes(const PageGrid& page, std::string_view) { return PlainScreenBytes(page); }

}  // namespace

// One row for each format a file can be written in.
extern const std::array<ArtWriterEntry, 5> ArtWriters = {{
    {".ans", ArtFormat::Ansi, 'A', AnsiFileBytes},
    {".htc", ArtFormat::HeartCode, 'H', HeartBytes},
    {".txt", ArtFormat::PlainText, 'P', PlainBytes},
    {".bin", ArtFormat::BinaryText, 0, BinaryTextFileBytes},
    {".xb", ArtFormat::XBin, 0, XBinFileBytes},
}};

const ArtWriterEntry* ArtWriterForName(std::string_view name) {
  for (const ArtWriterEntry& w : ArtWriters)
    if (HasExtension(name, w.extension)) return &w;
  return nullptr;
}

const ArtWriterEntry& ArtWriterFor(ArtFormat format) {
  for (const ArtWriterEntry& w : ArtWriters)
    if (w.format == format) return w;
  return ArtWriters.front();  // not reached: the table has a row for every format
}

const ArtWriterEntry* ArtWriterForSaveKey(uint8_t key) {
  for (const ArtWriterEntry& w : ArtWriters)
    if (w.saveKey != 0 && w.saveKey == key) return &w;
  return nullptr;
}

}  // namespace tintbox
