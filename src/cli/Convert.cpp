// SPDX-License-Identifier: GPL-2.0-or-later
// Converting without a screen: a file in, a page, a file out.
#include <climits>
#include <string_view>

#include "cli/CommandLine.h"
#include "console/DeviceEnding.h"
#include "files/FileFaults.h"
#include "files/OpenArtFile.h"
#include "formats/ArtFiles.h"
#include "host/HostFiles.h"
#include "formats/ArtReaders.h"
#include "vga/ConsoleFonts.h"
#include "vga/PageGlyphs.h"
#include "vga/PngWriter.h"

namespace tintbox {

namespace {

// Besides the art files, OUT can name a picture of the page, written as it
// is drawn.
constexpr std::string_view PictureExtension = ".png";
bool IsPictureName(std::string_view name) { return HasExtension(name, PictureExtension); }

// ".ans, .htc, .txt, .bin, .xb or .png": the extensions of the writers.
std::string ExtensionList() {
  std::string list;
  for (const ArtWriterEntry& w : ArtWriters) list += std::string(w.extension) + ", ";
  list.resize(list.size() - 2);
  return list + " or " + std::string(PictureExtension);
}

// Cut short by a signal, a conversion leaves no temporary file, and a file
// written in place gets its old bytes back; the input is still there.
// When the old bytes of a big file cannot be put back, the line says where
// their copy is.
const char* AbandonConversion(int) {
  AbandonUnfinishedSave();
  static char line[3 * 4 * PATH_MAX + 128];  // two names, each may be shown escaped
  return AppendOldBytesKeptAtEnd(line, sizeof line, 0) == 0 ? nullptr : line;
}

constexpr std::string_view AnsiKeptBy = "; binary text and XBin keep them";

// One line for each loss, with its count of cells.
void SayLosses(const std::string& out, std::string_view format, const SaveLosses& losses,
               std::string_view keptBy = {}) {
  for (size_t i = 0; i < losses.count; ++i)
    PrintFault(out + ": " + std::string(format) + " cannot hold " + CellCount(losses.list[i].cells) + ": " + std::string(losses.list[i].what) + std::string(keptBy));
}

}  // namespace

void PrepareWritingWithoutScreen() {
  // The same ending as the editor's: a file-size limit is a failed write, not
  // an end, and every ending signal abandons the save first.
  SetEmergencyHook(AbandonConversion);
  InstallEndingPath(nullptr);
}

bool CheckOutputFormat(const std::string& out) {
  if (IsPictureName(out) || ArtWriterForName(out) != nullptr) return true;
  PrintFault(out + ": unknown output format; use " + ExtensionList());
  return false;
}

int ConvertFiles(const std::string& in, const std::string& out) {
  PrepareWritingWithoutScreen();
  if (!CheckOutputFormat(out)) return ExitFailure;
  OpenedArt opened;
  if (!OpenArtFile(in, opened)) {
    PrintFault(in + ": " + (opened.fault != FileFault::None ? std::string(ReadFaultReason(in)) : opened.reason));
    return ExitFailure;
  }
  for (const std::string& notice : opened.notices) PrintFault(in + ": " + notice);
  return WritePageFile(opened.page, out);
}

int WritePageFile(const PageGrid& page, const std::string& out) {
  if (IsPictureName(out)) {
    if (!page.font.glyphs.empty() && !CanDrawPageFont(page.font))
      PrintFault(out + ": the file's own font cannot be shown; the picture has the VGA's");
    if (page.font.glyphs.empty() && page.sauce && !IsVgaFontName(SauceText(page.sauce->fontName)) &&
        !PageGlyphs(page).Own())
      PrintFault(out + ": the font \"" + SauceText(page.sauce->fontName) + "\" cannot be shown; the picture has the VGA's");
    const FileFault fault = WritePagePng(page, out);
    if (fault == FileFault::None) return 0;
    PrintFault(out + ": " + std::string(FileFaultReason(fault)));
    return ExitFailure;
  }
  const ArtWriterEntry* art = ArtWriterForName(out);
  if (art == nullptr) return CheckOutputFormat(out) ? 0 : ExitFailure;
  // What heart code or ANSI cannot hold is said, each loss with its count of
  // cells, and the file is written (plain text keeps no colours, as its name
  // says).
  if (art->format == ArtFormat::HeartCode) SayLosses(out, "heart code", HeartCodeLossesOf(page));
  if (art->format == ArtFormat::Ansi) SayLosses(out, "ANSI", AnsiLossesOf(page), AnsiKeptBy);
  if (art->format == ArtFormat::BinaryText) SayLosses(out, "binary text", OwnColorLossesOf(page, false));
  if (art->format == ArtFormat::XBin) SayLosses(out, "XBin", OwnColorLossesOf(page, true));
  // Heart code and plain text hold 80 columns, binary text's record 510.
  const bool plain = art->format == ArtFormat::PlainText;
  if (const int lost = plain || art->format == ArtFormat::HeartCode ? ColumnsPast80(page, plain) : 0)
    PrintFault(out + ": the format holds 80 columns; " +
               (lost == 1 ? std::string("the column past them is left out")
                          : "the " + std::to_string(lost) + " past them are left out"));
  if (art->format == ArtFormat::BinaryText && page.width > MaxBinaryTextColumns)
    PrintFault(out + ": binary text's record says at most " + std::to_string(MaxBinaryTextColumns) +
               " columns; XBin (.xb) holds any width");
  const std::string written = art->write(page, TodaysSauceDate());
  FileFault fault = ReplaceFile(out, written);
  if (fault != FileFault::None) {
    PrintFault(out + ": " + SaveFaultReason(fault));
    return ExitFailure;
  }
  return 0;
}

}  // namespace tintbox
