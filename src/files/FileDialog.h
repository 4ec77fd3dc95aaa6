// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The file-name dialog shared by saving, loading and viewing: the box, the
// name field on row 18, the existence test and its messages, and the cancel
// word. Positions are screen positions; the window is the whole screen.
#include <functional>
#include <string>
#include <string_view>

#include "host/HostFiles.h"

namespace tintbox {

// Typed in any mix of cases, since the field turns letters into capitals.
constexpr std::string_view CancelWord = "DONE!";
constexpr int NameFieldLength = 50;

constexpr std::string_view FoundMessage = "File has been found.";
constexpr std::string_view NotFoundMessage = "File could not be found.";

void FileDialogBox(std::string_view line1, std::string_view line2, std::string_view line3, std::string_view line4);
// Reads a name of 1..50 characters into the field; letters come back as capitals.
// Which characters the name field takes: the DOS field's letters (turned
// into capitals), digits 1 to 9 and : ! \ _ . (the load, save and view
// dialogs), or every character of code page 437 from the space up but the
// controls and the no-break space, kept as typed (Alt-O).
enum class NameField { Dos, AnyName };
std::string ReadFileName(NameField field = NameField::Dos);
// The host's path for a name typed in the field: its characters (of code
// page 437, as the screen shows them) in UTF-8, as the host's names are,
// then found as HostPath finds a DOS-style name.
std::string DialogHostPath(std::string_view name);
std::string_view FindFile(std::string_view name);
// Shows FindFile's message on the field's row for 150 ms.
void ShowFindResult(std::string_view name);
// True when saving under the name may go ahead: a new name, or "Y" to the question.
bool ConfirmOverwrite(std::string_view name);
// Shows a text on the field's row and waits for a key.
void ShowDialogNotice(std::string_view text);
// Shows a fault on the field's row and waits for a key.
void ShowFileFault(FileFault fault);
// Replaces the four lines of text of a dialog drawn by FileDialogBox.
void WriteDialogText(std::string_view line1, std::string_view line2, std::string_view line3, std::string_view line4);
// Clears the field's row and writes a text there in Lightgreen on Black.
void WriteDialogMessage(std::string_view text);

// Asks until the name of an existing file is given, or the cancel word.
std::string AskFoundName(NameField field = NameField::Dos);
// Asks until the name of a file that exists and that read takes without a
// fault is given, or the cancel word. A file that is found but cannot be read
// shows why, and the field is asked again.
std::string AskReadableName(const std::function<FileFault(std::string_view name)>& read);

}  // namespace tintbox
