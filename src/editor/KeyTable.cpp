#include "editor/KeyTable.h"

#include "editor/Typing.h"

namespace tintbox {

KeyTableRecord EditorKeys;

void BindKey(uint8_t character, KeyCommand command) { EditorKeys.character[character] = command; }
void BindExtendedKey(uint8_t scan, KeyCommand command) { EditorKeys.extended[scan] = command; }

void BindExtendedKeys(uint8_t firstScan, uint8_t lastScan, KeyCommand command) {
  for (int scan = firstScan; scan <= lastScan; ++scan) EditorKeys.extended[scan] = command;
}

void ClearKeyBindings() { EditorKeys = KeyTableRecord{}; }

void DispatchCharacter(uint8_t character) {
  if (KeyCommand command = EditorKeys.character[character]) {
    command(character);
  } else {
    TypeCharacter(character);
  }
}

void DispatchExtended(uint8_t scan) {
  if (KeyCommand command = EditorKeys.extended[scan]) command(scan);
}

}  // namespace tintbox
