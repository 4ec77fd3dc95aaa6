// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Colors.h"
#include "console/Console.h"
#include "console/TextWindows.h"
#include "files/FileDialog.h"
#include "files/Files.h"
#include "files/ScreenFiles.h"

namespace tintbox {

bool WriteHeartToConsole(HeartConsoleWriter& writer, std::string_view bytes) {
  int& count = writer.count;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t next = static_cast<uint8_t>(bytes[i]);
    if (next == ScreenFileEnd) return false;
    if (HeartLineBreakBefore(next, count)) {
      // After 80 characters the console has wrapped to the next row already.
      if (count < HeartLineLength) WriteString("\r\n");
      count = 0;
    }
    HeartDecoded d = HeartDecoder(writer.decoder, next);
    if (d.newCode) {
      SetForeground(d.colors.fore);
      SetBackground(d.colors.back);
    }
    if (d.place) {
      WriteChar(d.character);
      ++count;
    }
  }
  return true;
}

FileFault ShowHeartFile(std::string_view name) {
  // The screen is cleared once the file's first piece is in hand, so that a
  // file that cannot be read at all leaves the dialog as it was.
  bool shown = false;
  auto clear = [&shown] {
    SetForeground(Lightgray);
    SetBackground(Black);
    ClearWindow();
    shown = true;
  };
  HeartConsoleWriter writer;
  FileFault fault = StreamScreenFile(DialogHostPath(name), [&](std::string_view piece) {
    if (!shown) clear();
    return WriteHeartToConsole(writer, piece);
  });
  if (fault != FileFault::None) return fault;
  if (!shown) clear();

  SetForeground(Darkgray);
  SetBackground(Lightgray);
  GotoXY(1, StatusRow);
  ClearToEndOfLine();
  GotoXY(1, StatusRow);
  WriteString("File: ");
  WriteString(name);
  GotoXY(47, StatusRow);
  WriteString("Press spacebar to continue.");
  // Alt-D (scan 0x20) counts too: its scan code reads as a space after its 0.
  while (ReadKey() != ' ') {
  }
  Beep(1000, 10);
  return FileFault::None;
}

void ViewScreenCommand() {
  PopUp save;
  SaveScreen(save);
  FileFault fault = FileFault::None;
  for (;;) {
    FileDialogBox("How to view a file:", "In the blank below, type in the name of the file and",
                  "include the path if the file is not located in the",
                  "current directory.  Type DONE! to quit viewing.");
    // A file that could not be read says why in the box drawn over it.
    if (fault != FileFault::None) ShowFileFault(fault);
    std::string name = AskFoundName();
    if (name == CancelWord) break;
    fault = ShowHeartFile(name);
  }
  RestoreScreen(save);
}

}  // namespace tintbox
