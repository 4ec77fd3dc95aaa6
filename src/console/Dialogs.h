#pragma once
// Colour-markup prompts, the yes/no question and framed boxes.
#include <cstdint>
#include <string_view>

namespace tintbox {

// Writes at the cursor; control bytes of the first string and the letters
// a..d of the second set the foreground instead of being written.
void WriteMarkup(std::string_view first, std::string_view second = {});

bool AskYesNo(std::string_view title, uint8_t frameAttribute, uint8_t titleAttribute, uint8_t fillAttribute,
              uint8_t highlightBackground, uint8_t textColor);

// The fill flag is the character 'F' to clear the inside.
void DrawBox(int left, int top, int right, int bottom, uint8_t backColor, uint8_t colorA, uint8_t colorB, int style,
             char fillFlag, uint8_t titleFore, uint8_t titleBack, std::string_view title);

}  // namespace tintbox
