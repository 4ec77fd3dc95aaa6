#pragma once
// Saving, loading and viewing screen files.

namespace tintbox {

void SaveScreenCommand();
void LoadScreenCommand();
void ViewScreenCommand();

// Alt-S, Alt-L and Alt-V in the key table.
void BindFileKeys();

}  // namespace tintbox
