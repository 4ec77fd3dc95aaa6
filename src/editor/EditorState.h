// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one record of editing globals.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/Colors.h"

namespace tintbox {

// The name of a page no file has given a name yet.
constexpr std::string_view NewFileName = "NEW_FILE.000";

// The editing globals, each with the value it starts with.
struct EditorStateRecord {
  uint8_t cursorColumn = 40;
  uint8_t cursorRow = 12;
  uint8_t foreColor = Lightgray;  // colour pair 0
  uint8_t backColor = Black;
  uint8_t colorPairIndex = 0;
  uint8_t statusBackColor = Blue;
  uint8_t charSetNumber = 1;
  // F1..F10 at indexes 0..9: set 1, the single lines.
  std::array<uint8_t, 10> charSetChars{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4, 0xC1, 0xC2};
  uint8_t tabSize = 5;
  std::string fileName{NewFileName};
  bool insertMode = true;
  bool drawMode = false;
};

extern EditorStateRecord EditorState;

// Every field its starting value, cursor shape 0x1007 and typematic byte 0x00; the dialogs
// learn where the editing cursor is and how it looks.
void ResetEditorState();
// The cursor shape that shows the insert mode.
uint16_t InsertModeCursor();
// Sets the console colours to the current colours and the cursor to the editing cursor.
void PlaceEditingCursor();

}  // namespace tintbox
