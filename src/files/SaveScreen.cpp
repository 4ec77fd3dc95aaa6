#include "console/Console.h"
#include "console/TextWindows.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/StatusLine.h"
#include "files/FileDialog.h"
#include "files/Files.h"
#include "files/ScreenFormats.h"

namespace tintbox {

namespace {


// Asks for the format and writes the file; ESC writes nothing and is no fault.
FileFault AskFormatAndWrite(std::string_view name) {
  WriteDialogMessage("Output format: [A]nsi, [H]eart code, or [P]lain text");
  for (;;) {
    // Up (scan 0x48) reads as H and Down (scan 0x50) as P.
    switch (UpperCase(ReadKey())) {
      case 'A': return WriteAnsiScreen(name);
      case 'H': return WriteHeartScreen(name);
      case 'P': return WritePlainScreen(name);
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
