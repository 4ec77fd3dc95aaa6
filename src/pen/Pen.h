// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The pen: the colours it writes with (the 36 colour pairs, any colour) and the
// function-key character sets, with their dialogs and keys.
#include <cstdint>

namespace tintbox {

// Loads pair 0..35 into foreColor and backColor; any other index changes nothing.
void SetColorPair(uint8_t index);
// Ctrl-Left (previous pair) and Ctrl-Right (next pair), wrapping at both ends.
void StepColorPair(uint8_t scan);
void SelectColorsDialog();
// Alt-P: any foreground on any background, in the page's palette; one with a
// background 8..15 turns the page's bright backgrounds on.
void AnyColorDialog();

// The key number of an F, Ctrl-F or Alt-F scan code: 1..10, 1..10, 11..20; 1 for anything else.
uint8_t FunctionKeyIndex(uint8_t scan);
// Makes set 1..20 current; any other number changes nothing.
void SelectCharSet(uint8_t number);
// F1..F10: types a character of the current set at the cursor, always overwriting.
void TypeFunctionKey(uint8_t scan);
// Ctrl-F1..F10 and Alt-F1..F10: makes sets 1..20 current.
void ChooseCharSetKey(uint8_t scan);
void SelectCharSetDialog();

// F1..F10, Ctrl-F1..F10, Alt-F1..F10, Alt-F, Ctrl-Left, Ctrl-Right, Alt-A and Alt-P in the key table.
void BindPenKeys();

}  // namespace tintbox
