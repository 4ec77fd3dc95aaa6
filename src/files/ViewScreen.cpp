#include "console/Console.h"
#include "console/TextWindows.h"
#include "files/FileDialog.h"
#include "files/Files.h"
#include "files/ScreenFormats.h"

namespace tintbox {

void ShowHeartFile(std::string_view name, std::string_view bytes) {
  SetForeground(7);
  SetBackground(0);
  ClearWindow();
  WriteHeartToConsole(bytes);

  SetForeground(8);
  SetBackground(7);
  GotoXY(1, 25);
  ClearToEndOfLine();
  GotoXY(1, 25);
  WriteString("File: ");
  WriteString(name);
  GotoXY(47, 25);
  WriteString("Press spacebar to continue.");
  // Alt-D (scan 0x20) counts too: its scan code reads as a space after its 0.
  while (ReadKey() != ' ') {
  }
  Beep(1000, 10);
}

void ViewScreenCommand() {
  PopUp save;
  SaveScreen(save);
  for (;;) {
    FileDialogBox("How to view a file:", "In the blank below, type in the name of the file and",
                  "include the path if the file is not located in the",
                  "current directory.  Type DONE! to quit viewing.");
    std::string bytes;
    std::string name = AskReadableName(bytes);
    if (name == CancelWord) break;
    ShowHeartFile(name, bytes);
  }
  RestoreScreen(save);
}

}  // namespace tintbox
