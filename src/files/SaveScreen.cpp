#include "console/Console.h"
#include "console/TextWindows.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/StatusLine.h"
#include "editor/PageView.h"
#include "files/ArtFiles.h"
#include "files/FileDialog.h"
#include "files/Files.h"
#include "files/ScreenFormats.h"

namespace tintbox {

namespace {


constexpr std::string_view FormatPrompt = "Output format: [A]nsi, [H]eart code, or [P]lain text";

bool AskBeforeLoss(std::string_view question) {
  WriteDialogMessage(question);
  for (;;) {
    uint8_t ch = UpperCase(ReadKey());
    if (ch == 'Y' || ch == 'N') {
      if (ch == 'N') WriteDialogMessage(FormatPrompt);
      return ch == 'Y';
    }
  }
}

// Heart code and plain text hold 80 columns: a wider page with something
// past them is saved in them only after a "Y" to a question that says how
// many columns go.
bool MayLoseColumns(std::string_view format, bool plainText) {
  const int lost = ColumnsPast80(Page, plainText);
  if (lost == 0) return true;
  return AskBeforeLoss(std::string(format) + " loses " + std::to_string(lost) + " columns (81-" +
                       std::to_string(Page.width) + ").  Save (Y/N): ");
}

// Heart code holds the colour pairs only: a page with other colours is saved
// in it only after a "Y" to a question that says what goes.
bool HeartCodeMayLose() {
  if (!MayLoseColumns("Heart code", false)) return false;
  switch (HeartCodeLossOf(Page)) {
    case HeartCodeLoss::Nothing: return true;
    case HeartCodeLoss::BrightBackgrounds: return AskBeforeLoss("Heart code loses the bright backgrounds.  Save (Y/N): ");
    case HeartCodeLoss::Blinking: return AskBeforeLoss("Heart code loses the blinking.  Save (Y/N): ");
    case HeartCodeLoss::UnpairedColors: return AskBeforeLoss("Heart code has no pair for some colours.  Save (Y/N): ");
  }
  return true;
}

// Asks for the format and writes the file; ESC writes nothing and is no fault.
FileFault AskFormatAndWrite(std::string_view name) {
  WriteDialogMessage(FormatPrompt);
  for (;;) {
    // Up (scan 0x48) reads as H and Down (scan 0x50) as P.
    switch (UpperCase(ReadKey())) {
      case 'A': return WriteAnsiScreen(name);
      case 'H':
        if (HeartCodeMayLose()) return WriteHeartScreen(name);
        break;
      case 'P':
        if (MayLoseColumns("Plain text", true)) return WritePlainScreen(name);
        break;
      case 0x1B: return FileFault::None;
      default: break;
    }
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
      saved = false;
    }
  }
  RestoreScreen(save);
  if (saved) EditorState.fileName = name.substr(0, 12);
  RefreshStatus('3');
}

}  // namespace tintbox
