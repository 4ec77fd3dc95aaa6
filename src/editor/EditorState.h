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

struct EditorStateRecord {
  uint8_t cursorColumn = 40;
  uint8_t cursorRow = 12;
  uint8_t foreColor = Lightgray;
  uint8_t backColor = Black;
  uint8_t colorPairIndex = 0;
  uint8_t statusBackColor = Blue;
  uint8_t charSetNumber = 1;
  std::array<uint8_t, 10> charSetChars{};  // F1..F10 at indexes 0..9
  uint8_t tabSize = 5;
  std::string fileName{NewFileName};
  bool insertMode = true;
  bool drawMode = false;
};

extern EditorStateRecord EditorState;

// Starting values, cursor shape 0x1007 and typematic byte 0x00; the dialogs
// learn where the editing cursor is and how it looks.
void ResetEditorState();
// The cursor shape that shows the insert mode.
uint16_t InsertModeCursor();
// Sets the console colours to the current colours and the cursor to the editing cursor.
void PlaceEditingCursor();

}  // namespace tintbox
