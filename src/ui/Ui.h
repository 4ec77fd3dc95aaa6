#pragma once
// Menus, help screens and the start-up title.

namespace tintbox {

void AboutBox();
void QuickReferenceSheet();
void TipBox();
void StartupSequence();
void MenuBar();

// Esc, Alt-Q and Alt-H in the key table.
void BindUiKeys();

}  // namespace tintbox
