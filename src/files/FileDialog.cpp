// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/FileDialog.h"

#include <array>
#include <string>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "host/HostPaths.h"
#include "files/FileFaults.h"

namespace tintbox {

namespace {

constexpr int FieldColumn = 13;
constexpr int FieldRow = 18;
constexpr int FieldWidth = 55;  // the blanks that clear the field's row

bool IsNameCharacter(uint8_t ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '1' && ch <= '9') || ch == ':' ||
         ch == '!' || ch == '\\' || ch == '_' || ch == '.' || ch == 0xCD;
}

// The open dialog's field: every character a name may hold that code page
// 437 has, printable ASCII and the upper half (accented letters, Greek, the
// line and block characters), but its no-break space.
bool IsAnyNameCharacter(uint8_t ch) { return (ch >= 0x20 && ch < 0x7F) || (ch >= 0x80 && ch < 0xFF); }

void ClearFieldRow() {
  GotoXY(FieldColumn, FieldRow);
  WriteString(std::string(FieldWidth, ' '));
  GotoXY(FieldColumn, FieldRow);
}

// The dialog's four lines of text; padded, they cover the lines written before.
void WriteTextLines(const std::array<std::string_view, 4>& lines, bool padded) {
  constexpr std::array<int, 4> rows = {12, 14, 15, 16};
  SetForeground(White);
  SetBackground(Lightgray);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string line(lines[i].substr(0, FieldWidth));
    if (padded) line.resize(FieldWidth, ' ');
    GotoXY(FieldColumn, rows[i]);
    WriteString(line);
  }
}

}  // namespace

void FileDialogBox(std::string_view line1, std::string_view line2, std::string_view line3, std::string_view line4) {
  DrawBox(10, 10, 70, 20, GreyPanelLook(BlockBox), "");
  WriteTextLines({line1, line2, line3, line4}, false);
}

void WriteDialogText(std::string_view line1, std::string_view line2, std::string_view line3, std::string_view line4) {
  WriteTextLines({line1, line2, line3, line4}, true);
}

std::string ReadFileName(NameField field) {
  SetForeground(Yellow);
  SetBackground(Black);
  ClearFieldRow();
  std::string buffer(NameFieldLength, ' ');
  int length = 0;
  for (;;) {
    // An extended key's 0 is ignored and its scan code taken as a character;
    // in the open dialog's field an extended key types nothing (F11's code
    // would be an accented letter).
    uint8_t ch = ReadKey();
    if (ch == 0 && field == NameField::AnyName) {
      ReadKey();
      continue;
    }
    if (ch == 0x0D && length > 0) break;
    if (field == NameField::AnyName ? IsAnyNameCharacter(ch) : IsNameCharacter(ch)) {
      if (length < NameFieldLength) {
        WriteChar(ch);
        buffer[static_cast<size_t>(length++)] = static_cast<char>(ch);
      }
    } else if (ch == 0x08 && length > 0) {
      buffer[static_cast<size_t>(length - 1)] = ' ';
      GotoXY(FieldColumn - 1 + length, FieldRow);
      WriteChar(' ');
      GotoXY(FieldColumn - 1 + length, FieldRow);
      --length;
    }
  }
  std::string name = buffer.substr(0, static_cast<size_t>(length));
  if (field == NameField::AnyName) {
    // Kept as typed; only the word that cancels is read in any case.
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(UpperCase(static_cast<uint8_t>(c)));
    return upper == CancelWord ? upper : name;
  }
  for (char& c : name) c = static_cast<char>(UpperCase(static_cast<uint8_t>(c)));
  return name;
}

std::string DialogHostPath(std::string_view name) { return HostPath(GlyphsInUtf8(name)); }

std::string_view FindFile(std::string_view name) {
  return IsExistingHostFile(DialogHostPath(name)) ? FoundMessage : NotFoundMessage;
}

void WriteDialogMessage(std::string_view text) {
  SetForeground(Lightgreen);
  SetBackground(Black);
  ClearFieldRow();
  WriteString(text);
}

void ShowFindResult(std::string_view name) {
  WriteDialogMessage(FindFile(name));
  Delay(150);
}

bool ConfirmOverwrite(std::string_view name) {
  if (FindFile(name) == NotFoundMessage) return true;
  WriteDialogMessage("File already exists.  Continue (Y/N): ");
  for (;;) {
    uint8_t ch = UpperCase(ReadKey());
    if (ch == 'Y') return true;
    if (ch == 'N') return false;
  }
}

void ShowDialogNotice(std::string_view text) {
  WriteDialogMessage(text);
  if (ReadKey() == 0) ReadKey();  // the whole of an extended key
}

void ShowFileFault(FileFault fault) { ShowDialogNotice(FileFaultMessage(fault)); }

std::string AskFoundName(NameField field) {
  for (;;) {
    std::string name = ReadFileName(field);
    if (name == CancelWord) return name;
    ShowFindResult(name);
    if (FindFile(name) == FoundMessage) return name;
  }
}

std::string AskReadableName(const std::function<FileFault(std::string_view name)>& read) {
  for (;;) {
    std::string name = AskFoundName();
    if (name == CancelWord) return name;
    FileFault fault = read(name);
    if (fault == FileFault::None) return name;
    ShowFileFault(fault);
  }
}

}  // namespace tintbox
