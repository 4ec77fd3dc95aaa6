// Converting without a screen: a file in, a page, a file out.
#include <string_view>

#include "cli/CommandLine.h"
#include "console/DeviceEnding.h"
#include "files/FileFaults.h"
#include "files/OpenArtFile.h"
#include "formats/ArtFiles.h"
#include "host/HostFiles.h"
#include "window/PngWriter.h"

namespace tintbox {

namespace {

std::string PngBytes(const PageGrid& page, std::string_view) { return PagePng(page); }

// Besides the art files, OUT can name a picture of the page.
constexpr std::string_view PictureExtension = ".png";

// The writer OUT's extension asks for, or none.
ArtWriter WriterOf(std::string_view name) {
  if (HasExtension(name, PictureExtension)) return PngBytes;
  const ArtWriterEntry* writer = ArtWriterForName(name);
  return writer != nullptr ? writer->write : nullptr;
}

bool IsHeartCode(std::string_view name) {
  const ArtWriterEntry* writer = ArtWriterForName(name);
  return writer != nullptr && writer->format == ArtFormat::HeartCode;
}

// ".ans, .htc, .txt, .bin, .xb or .png": the extensions of the writers.
std::string ExtensionList() {
  std::string list;
  for (const ArtWriterEntry& w : ArtWriters) list += std::string(w.extension) + ", ";
  list.resize(list.size() - 2);
  return list + " or " + std::string(PictureExtension);
}

// Cut short by a signal, a conversion leaves no temporary file, and a file
// written in place gets its old bytes back; the input is still there.
const char* AbandonConversion(int) {
  AbandonUnfinishedSave();
  return nullptr;
}

}  // namespace

void PrepareWritingWithoutScreen() {
  // The same ending as the editor's: a file-size limit is a failed write, not
  // an end, and every ending signal abandons the save first.
  SetEmergencyHook(AbandonConversion);
  InstallEndingPath(nullptr);
}

bool CheckOutputFormat(const std::string& out) {
  if (WriterOf(out) != nullptr) return true;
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
  const ArtWriter write = WriterOf(out);
  if (write == nullptr) return CheckOutputFormat(out) ? 0 : ExitFailure;
  // Heart code holds the colour pairs only (plain text no colours at all, as
  // its name says): what it loses is said, and the file is written.
  HeartCodeLoss loss = IsHeartCode(out) ? HeartCodeLossOf(page) : HeartCodeLoss::Nothing;
  if (loss == HeartCodeLoss::UnpairedColors)
    PrintFault(out + ": heart code has only the 36 colour pairs; other colours become the nearest pair");
  else if (loss != HeartCodeLoss::Nothing)
    PrintFault(out + ": heart code has no bright or blinking backgrounds; they are written dark");
  std::string written = write(page, TodaysSauceDate());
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
