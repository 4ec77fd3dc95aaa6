// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key table shared by the main loop and the draw-mode loop. Each
// command room binds its commands here from a keys file of its own when the
// program starts, so a command added later reaches both loops at once.
#include <array>
#include <cstdint>

namespace tintbox {

// A command gets the character or scan code that invoked it.
using KeyCommand = void (*)(uint8_t code);

// A drag that began on a page cell (the cursor's, where the press put it)
// has reached this cell.
using DragCommand = void (*)(uint8_t column, uint8_t row);

struct KeyTableRecord {
  std::array<KeyCommand, 256> character{};  // unbound characters are typed
  std::array<KeyCommand, 256> extended{};   // unbound extended keys do nothing
  std::array<bool, 256> extendedOutsideSteps{};  // undo and redo, which open no step
  DragCommand pageDrag = nullptr;                // a drag over the page in the main loop
};

extern KeyTableRecord EditorKeys;

void BindKey(uint8_t character, KeyCommand command);
void BindExtendedKey(uint8_t scan, KeyCommand command);
// A key that works on the history itself and so opens no step of its own.
void BindHistoryKey(uint8_t scan, KeyCommand command);
void BindExtendedKeys(uint8_t firstScan, uint8_t lastScan, KeyCommand command);
void BindPageDrag(DragCommand command);
void ClearKeyBindings();

void DispatchCharacter(uint8_t character);
void DispatchExtended(uint8_t scan);
// A key of a paste is typed as the paste lays it out; false for any other key.
bool DispatchPastedKey(uint8_t key);

}  // namespace tintbox
