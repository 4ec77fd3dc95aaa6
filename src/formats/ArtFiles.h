// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Art files on a page: choosing the reader of a file, reading it into a page
// with its SAUCE record, the writers that keep that record, and what each
// format would lose of a page.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/Page.h"
#include "formats/Sauce.h"

namespace tintbox {

enum class ArtFormat { HeartCode, Ansi, BinaryText, XBin, PlainText };

// The format of a file: its SAUCE record's data and file type when it has a
// record that names one, else its name's extension (.ANS .ASC .DIZ .NFO
// .TXT ANSI text, .BIN binary text, .XB XBin), else heart code.
ArtFormat ArtFormatOf(std::string_view name, const SaucedFile& file);

// True when the name ends with the extension (".ANS"), in any case.
bool HasExtension(std::string_view name, std::string_view extension);

// What a file's record tells its reader: whether blink means a bright
// background, and the width the piece was drawn at (0 when it says none).
struct ArtReadHints {
  bool brightBackgrounds = false;
  int columns = 0;
};
// Every format's reader: the file's data, without its record, into a page of
// its own, with a notice for each thing the page could not keep; false, with
// a short reason, when the data is not of the format.
using ArtReader = bool (*)(std::string_view data, const ArtReadHints& hints, PageGrid& page,
                           std::vector<std::string>& notices, std::string& reason);
struct ArtReaderEntry {
  ArtFormat format;
  bool ownWidth;  // the data's own header gives the width, not the record
  ArtReader read;
};
extern const std::array<ArtReaderEntry, 4> ArtReaders;
const ArtReaderEntry& ArtReaderFor(ArtFormat format);

// Reads a whole file's bytes into a page of its own (the page is replaced):
// the height from the rows read (24 at least), the bright-background mode and
// the record for the next save. Notices say what the page could not keep.
// False, with a short reason, when the bytes are not a file of their format.
bool ReadArtIntoPage(std::string_view name, std::string_view bytes, PageGrid& page,
                     std::vector<std::string>& notices, std::string& reason);

// Every format's writer: the bytes of a file of a page, its record dated.
using ArtWriter = std::string (*)(const PageGrid& page, std::string_view date);
struct ArtWriterEntry {
  std::string_view extension;  // a file name's, in any case, that asks for the format
  ArtFormat format;
  uint8_t saveKey;  // the key that picks it in the save dialog, or 0 where the dialog offers it not
  ArtWriter write;
};
extern const std::array<ArtWriterEntry, 5> ArtWriters;
// The writer a file name's extension asks for, or none.
const ArtWriterEntry* ArtWriterForName(std::string_view name);
// The writer the save dialog's key picks, or none.
const ArtWriterEntry* ArtWriterForSaveKey(uint8_t key);
// The writer of a format (every format has one).
const ArtWriterEntry& ArtWriterFor(ArtFormat format);

// True when a page holds a background 8..15 (bright, or blinking).
bool HasHighBackgrounds(const PageGrid& page);

// What a format cannot hold of a page: how many cells lose what. A page made
// in the editor loses nothing in either format.
struct SaveLoss {
  size_t cells;
  std::string_view what;  // a few words, at most SaveLossWidth characters
};
constexpr size_t SaveLossWidth = 40;
constexpr size_t MostSaveLosses = 3;
struct SaveLosses {
  std::array<SaveLoss, MostSaveLosses> list{};
  size_t count = 0;
  bool Any() const { return count > 0; }
  void Add(size_t cells, std::string_view what) {
    if (cells > 0 && count < list.size()) list[count++] = SaveLoss{cells, what};
  }
};
// "1 cell", "45 cells".
std::string CellCount(size_t cells);
// Heart code holds the 36 colour pairs only (of the VGA's colours: 24-bit
// colours and a file's palette count as colours no pair has), no bright or blinking
// backgrounds, and takes the bytes 03, 0A, 0D and 1A as its own codes.
SaveLosses HeartCodeLossesOf(const PageGrid& page);
// Binary text holds the VGA's sixteen colours only, XBin its palette of
// sixteen: cells of 24-bit colours get the nearest, and, where the palette
// is not kept, cells of the file's palette the VGA's colours.
SaveLosses OwnColorLossesOf(const PageGrid& page, bool keepsPalette);
// ANSI takes the glyphs 09, 0A, 0D, 1A and 1B as tab, line breaks, the end
// of the data and escapes; binary text and XBin keep them.
SaveLosses AnsiLossesOf(const PageGrid& page);

// The columns heart code and plain text, which hold 80, would lose of a
// page: those past column 80 when any of them holds a used cell, else 0.
int ColumnsPast80(const PageGrid& page, bool plainText);

// Today's date as a record holds it, CCYYMMDD.
std::string TodaysSauceDate();

// The bytes of each file format for a page. ANSI, binary text and XBin get a
// 0x1A and a SAUCE record after their data when the page came with a record
// or holds bright backgrounds; the record keeps what was read and gives the
// date, the size, the page's width, the rows and the iCE flag anew.
std::string AnsiFileBytes(const PageGrid& page, std::string_view date);
// Binary text of the rows RowsToWrite gives into a caller's buffer, without allocating
// (the rescue file uses it); returns the bytes written.
size_t EncodeBinaryText(const PageGrid& page, char* out, size_t capacity);
std::string BinaryTextFileBytes(const PageGrid& page, std::string_view date);
std::string XBinFileBytes(const PageGrid& page, std::string_view date);

}  // namespace tintbox
