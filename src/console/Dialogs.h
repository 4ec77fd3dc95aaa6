// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Colour-markup prompts, the yes/no question and framed boxes.
#include <cstdint>
#include <string_view>

#include "console/Colors.h"
#include "console/ConsoleDevice.h"

namespace tintbox {

// The dialogs give the text cursor back to the editor: WriteMarkup ends with
// the shape that shows its insert mode, and AskYesNo puts the console's
// colours and cursor back on the editing cursor. The editor says how when it
// resets its state; until then the shape is the insert cursor and the cursor
// stays where the dialog left it.
void RegisterEditingCursor(uint16_t (*shape)(), void (*place)());

// Writes at the cursor; control bytes of the first string and the letters
// a..d of the second set the foreground instead of being written.
void WriteMarkup(std::string_view first, std::string_view second = {});

// The look of a yes/no question: the three attributes are whole text
// attributes for direct writes, the other two console colours.
struct YesNoColors {
  uint8_t frameAttribute;
  uint8_t titleAttribute;
  uint8_t fillAttribute;
  uint8_t highlightBackground;
  uint8_t textColor;
};

bool AskYesNo(std::string_view title, const YesNoColors& colors);

// DrawBox's frame styles.
constexpr int SingleLineBox = 1, DoubleLineBox = 2, BlockBox = 3;

struct BoxLook {
  uint8_t backColor;
  uint8_t colorA;  // top-left corner, left side, bottom edge
  uint8_t colorB;  // top edge, top-right corner, right side, bottom-right corner
  int style;       // SingleLineBox, DoubleLineBox or BlockBox
  char fillFlag;   // the character 'F' clears the inside
  uint8_t titleFore;
  uint8_t titleBack;
};

// The program's boxes. The grey panels (the file and canvas-size dialogs,
// the character sets' arrows) are lit from the lower right, their titles
// Black; the help screens' are Blue with a Lightcyan title; the menus' are
// Blue with a Lightblue frame, and the start-up title's panel a Blue block.
constexpr BoxLook GreyPanelLook(int style) {
  return {.backColor = Lightgray, .colorA = Darkgray, .colorB = White, .style = style, .fillFlag = 'F',
          .titleFore = Black, .titleBack = Lightgray};
}
constexpr BoxLook HelpPanelLook(int style) {
  return {.backColor = Blue, .colorA = Lightblue, .colorB = Black, .style = style, .fillFlag = 'F',
          .titleFore = Blue, .titleBack = Lightcyan};
}
constexpr BoxLook MenuLook{.backColor = Blue, .colorA = Lightblue, .colorB = Lightblue, .style = SingleLineBox,
                           .fillFlag = 'F', .titleFore = Blue, .titleBack = Blue};
constexpr BoxLook TitlePanelLook{.backColor = Blue, .colorA = Darkgray, .colorB = Lightblue, .style = BlockBox,
                                 .fillFlag = 'F', .titleFore = Blue, .titleBack = Blue};

// A box's right side stands at column 78 at the furthest: a right of 79 or 80
// is drawn there.
constexpr int BoxRightmostColumn = ScreenColumns - 2;
// Draws the frame in the look's style and colours, the title centred on the
// top edge, the inside cleared where the look's fillFlag asks.
void DrawBox(int left, int top, int right, int bottom, const BoxLook& look, std::string_view title);

}  // namespace tintbox
