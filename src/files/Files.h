#pragma once
// Saving, loading and viewing screen files.
#include <string>
#include <string_view>
#include <vector>

#include "editor/Page.h"

namespace tintbox {

void SaveScreenCommand();
void LoadScreenCommand();
void ViewScreenCommand();
// Alt-O: a file of any format the editor reads, ANSI, binary text, XBin or
// heart code, replaces the page.
void OpenScreenCommand();
// Makes an opened page the Page under a name, as a load does (the editing
// state reset, the name on the status line), draws it and shows the notices.
void ShowOpenedPage(std::string_view name, PageGrid page, const std::vector<std::string>& notices);

// The name to save under, accepted by the overwrite question, or "DONE!".
std::string AskSaveName();
// Shown before a file of more than 9,999 rows is loaded, until a key is pressed.
constexpr std::string_view TooManyRowsMessage = "The file has over 9999 rows; only those are loaded.";
// The name of a found file that could be read, with its bytes, or "DONE!".
std::string AskLoadName(std::string& bytes);
// Shows a heart-code file's bytes on the whole screen and waits for the space bar.
void ShowHeartFile(std::string_view name, std::string_view bytes);

// Alt-S, Alt-L, Alt-V and Alt-O in the key table.
void BindFileKeys();

}  // namespace tintbox
