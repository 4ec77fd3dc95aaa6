#pragma once
// Typing in overwrite or insert mode, Backspace and Del. Rows never wrap.
#include <cstdint>

namespace tintbox {

void TypeCharacter(uint8_t character);
void InsertCharacter(uint8_t column, uint8_t row, uint8_t character);
void DeleteLeft(uint8_t column, uint8_t row);
void DeleteCharacter(uint8_t column, uint8_t row);

}  // namespace tintbox
