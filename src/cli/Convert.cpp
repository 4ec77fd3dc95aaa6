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

}  // namespace

int ConvertFiles(const std::string& in, const std::string& out) {
  // The same ending as the editor's: a file-size limit is a failed write, not
  // an end, and every ending signal abandons the save first.
  SetEmergencyHook(AbandonConversion);
  InstallEndingPath(nullptr);
  const OutputFormat* format = OutputFormatOf(out);
  if (format == nullptr) {
    PrintFault(out + ": unknown output format; use " + ExtensionList());
    return ExitFailure;
  }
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
  // Heart code holds the colour pairs only (plain text no colours at all, as
  // its name says): what it loses is said, and the file is written.
  HeartCodeLoss loss = format->write == HeartBytes ? HeartCodeLossOf(page) : HeartCodeLoss::Nothing;
  if (loss == HeartCodeLoss::UnpairedColors)
    PrintFault(out + ": heart code has only the 36 colour pairs; other colours become the nearest pair");
  else if (loss != HeartCodeLoss::Nothing)
    PrintFault(out + ": heart code has no bright or blinking backgrounds; they are written dark");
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
