#pragma once
// Saving, loading and viewing screen files.
#include <string>
#include <string_view>

namespace tintbox {

void SaveScreenCommand();
void LoadScreenCommand();
void ViewScreenCommand();

// The name to save under, accepted by the overwrite question, or "DONE!".
std::string AskSaveName();
// Shown before a file of more than 9,999 rows is loaded, until a key is pressed.
constexpr std::string_view TooManyRowsMessage = "The file has over 9999 rows; only those are loaded.";
// The name of a found file that could be read, with its bytes, or "DONE!".
std::string AskLoadName(std::string& bytes);
// Shows a heart-code file's bytes on the whole screen and waits for the space bar.
void ShowHeartFile(std::string_view name, std::string_view bytes);

// Alt-S, Alt-L and Alt-V in the key table.
void BindFileKeys();

}  // namespace tintbox
