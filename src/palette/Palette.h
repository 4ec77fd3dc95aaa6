#pragma once
// Colour pairs and function-key character sets with their dialogs.
#include <cstdint>

namespace tintbox {

void SetColorPair(uint8_t index);
void SelectColorsDialog();

uint8_t FunctionKeyIndex(uint8_t scan);
void SelectCharSet(uint8_t number);
void SelectCharSetDialog();

// F1..F10, Ctrl-F1..F10, Alt-F1..F10, Alt-F, Ctrl-Left, Ctrl-Right and Alt-A in the key table.
void BindPaletteKeys();

}  // namespace tintbox
