// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A one-line field that a dialog edits: its text (CP437 bytes), the most it
// holds, and the cursor in it. The keys are those of a line of the page:
// Left, Right, Home and End move, Backspace and Del delete, and a character
// goes in at the cursor, pushing the rest right.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tintbox {

struct TextField {
  std::string text = {};
  size_t limit = 0;
  size_t cursor = 0;  // 0..text.size()
  bool digitsOnly = false;
};

// A key as the dialogs read it (a character, or an extended key's scan code).
// True when the field took it.
bool EditTextField(TextField& field, uint8_t key, bool extended);

// Draws the field's text from a screen position over width cells in one
// attribute (the rest blank), each byte as its glyph; with the cursor at
// `cursor` when it is the field being edited.
void DrawTextField(const TextField& field, int column, int row, int width, uint8_t attribute, bool editing);

}  // namespace tintbox
