// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/TextField.h"

#include <algorithm>

#include "console/Console.h"
#include "console/TextWindows.h"
#include "console/KeyCodes.h"

namespace tintbox {

namespace {


bool Takes(const TextField& field, uint8_t key) {
  if (field.digitsOnly) return key >= '0' && key <= '9';
  return key >= 0x20;  // controls are the dialog's keys; 0x7F and up are CP437 glyphs
}

}  // namespace

bool EditTextField(TextField& field, uint8_t key, bool extended) {
  std::string& text = field.text;
  size_t& at = field.cursor;
  if (at > text.size()) at = text.size();
  if (extended) {
    switch (key) {
      case scan::Left: if (at > 0) --at; return true;
      case scan::Right: if (at < text.size()) ++at; return true;
      case scan::Home: at = 0; return true;
      case scan::End: at = text.size(); return true;
      case scan::Del: if (at < text.size()) text.erase(at, 1); return true;
      default: return false;
    }
  }
  if (key == key::Backspace) {
    if (at > 0) text.erase(--at, 1);
    return true;
  }
  if (!Takes(field, key)) return false;
  if (text.size() < field.limit) text.insert(at++, 1, static_cast<char>(key));
  return true;
}

void DrawTextField(const TextField& field, int column, int row, int width, uint8_t attribute, bool editing) {
  for (int i = 0; i < width; ++i) {
    const size_t at = static_cast<size_t>(i);
    WriteCharAt(column + i, row, 1, at < field.text.size() ? static_cast<uint8_t>(field.text[at]) : ' ', attribute);
  }
  if (editing) GotoXY(column + static_cast<int>(std::min(field.cursor, static_cast<size_t>(width - 1))), row);
}

}  // namespace tintbox
