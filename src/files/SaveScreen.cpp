// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>
#include <string>

#include "console/Console.h"
#include "console/TextWindows.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/StatusLine.h"
#include "editor/PageView.h"
#include "formats/ArtFiles.h"
#include "files/FileDialog.h"
#include "files/FileFaults.h"
#include "files/Files.h"
#include "files/ScreenFiles.h"
#include "formats/ScreenFormats.h"

namespace tintbox {

namespace {


constexpr std::string_view FormatPrompt = "Output format: [A]nsi, [H]eart code, or [P]lain text";
constexpr std::string_view AnsiKeptBy = "Binary text and XBin keep them (tintbox convert).";

// A format that cannot hold all of the page says what goes, one line for
// each loss with its count of cells, over the dialog's text, and saves only
// after a "Y"; "N" goes back to the format question.
bool SaveDespite(std::string_view format, const SaveLosses& losses, std::string_view keptBy = {}) {
  if (!losses.Any()) return true;
  std::array<std::string, MostSaveLosses> lines;
  for (size_t i = 0; i < MostSaveLosses; ++i) {
    if (i < losses.count) {
      // The counts right-aligned: up to 799920 cells, six digits.
      std::string count = CellCount(losses.list[i].cells);
      const size_t digits = count.find(' ');
      lines[i] = std::string(digits < 6 ? 6 - digits : 0, ' ') + count + ": " + std::string(losses.list[i].what);
    } else if (i == losses.count) {
      lines[i] = keptBy;
    }
  }
  PopUp dialog;
  SaveScreen(dialog);
  WriteDialogText(std::string(format) + " cannot hold all of this page:", lines[0], lines[1], lines[2]);
  WriteDialogMessage("Save it all the same (Y/N): ");
  uint8_t answer = 0;
  while (answer != 'Y' && answer != 'N') answer = UpperCase(ReadKey());
  RestoreScreen(dialog);
  if (answer == 'N') WriteDialogMessage(FormatPrompt);
  return answer == 'Y';
}

// Heart code and plain text hold 80 columns: a wider page with something
// past them is saved in them only after a "Y" to a question that says how
// many columns go; "N" goes back to the format question.
bool MayLoseColumns(std::string_view format, bool plainText) {
  const int lost = ColumnsPast80(Page, plainText);
  if (lost == 0) return true;
  const std::string what = lost == 1 ? "column 81" : std::to_string(lost) + " columns (81-" + std::to_string(Page.width) + ")";
  WriteDialogMessage(std::string(format) + " loses " + what + ".  Save (Y/N): ");
  uint8_t answer = 0;
  while (answer != 'Y' && answer != 'N') answer = UpperCase(ReadKey());
  if (answer == 'N') WriteDialogMessage(FormatPrompt);
  return answer == 'Y';
}

// ANSI has no palette: a page whose palette is not the VGA's is written with
// its colours as 24-bit codes after a "Y", or with the colour numbers alone
// (the VGA's colours) after an "N".
constexpr std::string_view PaletteQuestion = "Write the palette's colours as 24-bit codes (Y/N): ";
bool KeepsPaletteAs24Bit() {
  if (Page.palette == VgaPalette) return true;
  WriteDialogMessage(PaletteQuestion);
  uint8_t answer = 0;
  while (answer != 'Y' && answer != 'N') answer = UpperCase(ReadKey());
  return answer == 'Y';
}

// The page as ANSI with the VGA's palette: its colour numbers, no codes of
// the changed colours (cells of 24-bit colours of their own keep them).
FileFault WriteAnsiInVgaColors(std::string_view name, const ArtWriterEntry& writer) {
  PageGrid page = Page;
  page.palette = VgaPalette;
  return WriteArtScreen(name, writer, page);
}

// What the chosen format cannot hold of the page, said before it is saved.
bool SaveDespiteLosses(ArtFormat format) {
  switch (format) {
    case ArtFormat::Ansi: return SaveDespite("ANSI", AnsiLossesOf(Page), AnsiKeptBy);
    case ArtFormat::HeartCode:
      return MayLoseColumns("Heart code", false) && SaveDespite("Heart code", HeartCodeLossesOf(Page));
    case ArtFormat::PlainText: return MayLoseColumns("Plain text", true);  // it keeps no colours, as its name says
    default: return true;
  }
}

// Asks for the format and writes the file; ESC writes nothing and is no fault.
FileFault AskFormatAndWrite(std::string_view name) {
  WriteDialogMessage(FormatPrompt);
  for (;;) {
    // Up (scan 0x48) reads as H and Down (scan 0x50) as P.
    const uint8_t key = UpperCase(ReadKey());
    if (key == key::Esc) return FileFault::None;
    const ArtWriterEntry* writer = ArtWriterForSaveKey(key);
    if (writer == nullptr || !SaveDespiteLosses(writer->format)) continue;
    if (writer->format == ArtFormat::Ansi && !KeepsPaletteAs24Bit()) return WriteAnsiInVgaColors(name, *writer);
    return WriteArtScreen(name, *writer);
  }
}

}  // namespace

std::string AskSaveName() {
  FileDialogBox("Saving your new file:", "In the blank below, type in the name of the file and",
                "include the path if you wish to place the file into",
                "another directory.  Type DONE! to quit saving.");
  std::string name;
  do {
    name = ReadFileName();
    if (name != CancelWord) ShowFindResult(name);
  } while (!ConfirmOverwrite(name));
  return name;
}

void SaveScreenCommand() {
  PopUp save;
  SaveScreen(save);
  std::string name = AskSaveName();
  bool saved = name != CancelWord;
  if (saved) {
    FileFault fault = AskFormatAndWrite(name);
    if (fault != FileFault::None) {
      // The dialog says why; the page, the old file and the file name stay.
      ShowFileFault(fault);
      if (const std::string kept = KeptOldBytesMessage(); !kept.empty()) ShowDialogNotice(kept);
      saved = false;
    }
  }
  RestoreScreen(save);
  if (saved) EditorState.fileName = name.substr(0, 12);
  RefreshStatus('3');
}

}  // namespace tintbox
