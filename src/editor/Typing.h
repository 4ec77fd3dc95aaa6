// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Typing in overwrite or insert mode, Backspace and Del. Rows never wrap.
#include <cstdint>

namespace tintbox {

void TypeCharacter(uint8_t character);
// Takes the key just read (its character, or the 0 of an extended key) when
// it came from pasted text, and lays the text out as it came: a line break
// goes to the next row at the column where the paste began; what would pass
// the view's last column or the last row is left out; nothing runs a command. False for a
// key that was typed.
bool TypePastedKey(uint8_t key);
void InsertCharacter(uint8_t column, uint8_t row, uint8_t character);
void DeleteLeft(uint8_t column, uint8_t row);
void DeleteCharacter(uint8_t column, uint8_t row);

}  // namespace tintbox
