#pragma once
// Saving, loading and viewing screen files.
#include <string>
#include <string_view>

#include "editor/Page.h"
#include "files/HostFiles.h"

namespace tintbox {

void SaveScreenCommand();
void LoadScreenCommand();
void ViewScreenCommand();

// The name to save under, accepted by the overwrite question, or "DONE!".
std::string AskSaveName();
// The name of a found file that could be read, with the page it holds, or "DONE!".
std::string AskLoadName(PageGrid& loaded);
// Shows a heart-code file on the whole screen and waits for the space bar. A
// file that cannot be read from its start leaves the screen alone; one that
// fails part-way stays as far as it came. Either way nothing is waited for.
FileFault ShowHeartFile(std::string_view name);

// Alt-S, Alt-L and Alt-V in the key table.
void BindFileKeys();

}  // namespace tintbox
