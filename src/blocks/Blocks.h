#pragma once
// Block selection and the seven block commands.
#include <cstdint>

namespace tintbox {

void MarkBlock();
void CopyBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void MoveBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void EraseBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void DeleteBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void FillBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void ReplaceBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void BlockTextStyle(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);

// Alt-B in the key table.
void BindBlockKeys();

}  // namespace tintbox
