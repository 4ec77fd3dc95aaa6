// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Block selection and the seven block commands.
#include <cstdint>

namespace tintbox {

void MarkBlock();
// The block is marked and highlighted: the command line, then the chosen
// command, or ESC (the highlight goes), and the status line again.
void ChooseBlockCommand(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
// A drag over the page from the cursor's cell, which has reached this cell:
// the block follows the pointer until the button goes up, then the command
// line opens, as SPACE opens it after the block keys. ESC first leaves it.
void MarkBlockByDrag(uint8_t column, uint8_t row);
void CopyBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void MoveBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void EraseBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void DeleteBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void FillBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void ReplaceBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
void BlockTextStyle(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2);
// A frame on the block's border cells in the current colours: style O/o outline, B/b box.
void FrameBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2, uint8_t style);
// Realigns each row's text inside the block: C center, L left, E left reversed,
// R right, I right reversed.
void AlignBlockText(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2, uint8_t style);

// Alt-B in the key table.
void BindBlockKeys();

}  // namespace tintbox
