// Converting without a screen: a file in, a page, a file out.
#include <array>
#include <string_view>

#include "cli/CommandLine.h"
#include "console/DeviceEnding.h"
#include "files/ArtFiles.h"
#include "files/ArtReaders.h"
#include "files/HostFiles.h"
#include "files/HostPaths.h"
#include "files/ScreenFormats.h"
#include "window/PngWriter.h"

namespace tintbox {

namespace {

using PageWriter = std::string (*)(const PageGrid& page, std::string_view date);

struct OutputFormat {
  std::string_view extension;  // matched in any case
  PageWriter write;
};

std::string HeartBytes(const PageGrid& page, std::string_view) { return HeartScreenBytes(page); }
std::string PlainBytes(const PageGrid& page, std::string_view) { return PlainScreenBytes(page); }
std::string PngBytes(const PageGrid& page, std::string_view) { return PagePng(page); }

// One row for each format OUT can name.
constexpr std::array<OutputFormat, 6> OutputFormats = {{
    {".ans", AnsiFileBytes},
    {".htc", HeartBytes},
    {".txt", PlainBytes},
    {".bin", BinaryTextFileBytes},
    {".xb", XBinFileBytes},
    {".png", PngBytes},
}};

const OutputFormat* OutputFormatOf(std::string_view name) {
  for (const OutputFormat& f : OutputFormats)
    if (HasExtension(name, f.extension)) return &f;
  return nullptr;
}

// ".ans, .htc, .txt, .bin or .xb": the extensions of the table.
std::string ExtensionList() {
  std::string list;
  for (size_t i = 0; i < OutputFormats.size(); ++i) {
    if (i > 0) list += i + 1 == OutputFormats.size() ? " or " : ", ";
    list += OutputFormats[i].extension;
  }
  return list;
}

// Cut short by a signal, a conversion leaves no temporary file, and a file
// written in place gets its old bytes back; the input is still there.
const char* AbandonConversion(int) {
  AbandonUnfinishedSave();
  return nullptr;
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
  if (OutputFormatOf(out) != nullptr) return true;
  PrintFault(out + ": unknown output format; use " + ExtensionList());
  return false;
}

int ConvertFiles(const std::string& in, const std::string& out) {
  PrepareWritingWithoutScreen();
  if (!CheckOutputFormat(out)) return ExitFailure;
  std::string bytes;
  if (ReadArtFile(in, bytes) != FileFault::None) {
    PrintFault(in + ": " + std::string(ReadFaultReason(in)));
    return ExitFailure;
  }
  PageGrid page;
  std::vector<std::string> notices;
  std::string reason;
  if (!ReadArtIntoPage(in, bytes, page, notices, reason)) {
    PrintFault(in + ": " + reason);
    return ExitFailure;
  }
  for (const std::string& notice : notices) PrintFault(in + ": " + notice);
  return WritePageFile(page, out);
}

int WritePageFile(const PageGrid& page, const std::string& out) {
  const OutputFormat* format = OutputFormatOf(out);
  if (format == nullptr) return CheckOutputFormat(out) ? 0 : ExitFailure;
  // What heart code or ANSI cannot hold is said, each loss with its count of
  // cells, and the file is written (plain text keeps no colours, as its name
  // says).
  if (format->write == HeartBytes) SayLosses(out, "heart code", HeartCodeLossesOf(page));
  if (format->write == AnsiFileBytes) SayLosses(out, "ANSI", AnsiLossesOf(page), AnsiKeptBy);
  // Heart code and plain text hold 80 columns, binary text's record 510.
  const bool eighty = format->write == HeartBytes || format->write == PlainBytes;
  if (const int lost = eighty ? ColumnsPast80(page, format->write == PlainBytes) : 0)
    PrintFault(out + ": the format holds 80 columns; the " + std::to_string(lost) + " past them are left out");
  if (format->write == BinaryTextFileBytes && page.width > MaxBinaryTextColumns)
    PrintFault(out + ": binary text's record says at most " + std::to_string(MaxBinaryTextColumns) +
               " columns; XBin (.xb) holds any width");
  std::string written = format->write(page, TodaysSauceDate());
  if (written.empty()) {
    PrintFault(out + ": the picture could not be made");
    return ExitFailure;
  }
  FileFault fault = ReplaceFile(out, written);
  if (fault != FileFault::None) {
    PrintFault(out + ": " + std::string(FileFaultReason(fault)));
    return ExitFailure;
  }
  return 0;
}

}  // namespace tintbox
