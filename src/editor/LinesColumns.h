#pragma once
// Opening and closing whole rows and columns at the editing cursor.
#include <cstdint>
#include <string_view>

namespace tintbox {

void FlashNotice(std::string_view text, uint8_t fore, uint8_t back);
void DeleteLine();
void InsertLine();
void DeleteColumn();
void InsertColumn();

// Alt-Y, Alt-I, Alt-minus and Alt-= in the key table.
void BindLineColumnKeys();

}  // namespace tintbox
