// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/KeyTable.h"

#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/EditSteps.h"
#include "editor/Typing.h"

namespace tintbox {

KeyTableRecord EditorKeys;

void BindKey(uint8_t character, KeyCommand command) { EditorKeys.character[character] = command; }
void BindExtendedKey(uint8_t scan, KeyCommand command) {
  EditorKeys.extended[scan] = command;
  EditorKeys.extendedOutsideSteps[scan] = false;
}

void BindHistoryKey(uint8_t scan, KeyCommand command) {
  EditorKeys.extended[scan] = command;
  EditorKeys.extendedOutsideSteps[scan] = true;
}

void BindExtendedKeys(uint8_t firstScan, uint8_t lastScan, KeyCommand command) {
  for (int scan = firstScan; scan <= lastScan; ++scan) BindExtendedKey(static_cast<uint8_t>(scan), command);
}

void BindPageDrag(DragCommand command) { EditorKeys.pageDrag = command; }

void ClearKeyBindings() { EditorKeys = KeyTableRecord{}; }

namespace {


// Typed characters, Backspace and, in insert mode, Tab (which inserts spaces)
// join one typing run; every other character key is a command.
StepKind CharacterStepKind(uint8_t character) {
  if (character == key::Backspace || (character == key::Tab && EditorState.insertMode)) return StepKind::Typing;
  return EditorKeys.character[character] ? StepKind::Command : StepKind::Typing;
}

// F1..F10 type, Del deletes: both join the typing run.
StepKind ExtendedStepKind(uint8_t code) {
  return (code >= scan::F1 && code <= scan::F10) || code == scan::Del ? StepKind::Typing : StepKind::Command;
}

}  // namespace

// Each key of the loops is one step of the history, or joins the typing run.
void DispatchCharacter(uint8_t character) {
  BeginKeyStep(CharacterStepKind(character));
  if (KeyCommand command = EditorKeys.character[character]) {
    command(character);
  } else {
    TypeCharacter(character);
  }
  EndKeyStep();
}

void DispatchExtended(uint8_t scan) {
  if (EditorKeys.extendedOutsideSteps[scan]) {
    EditorKeys.extended[scan](scan);
    return;
  }
  BeginKeyStep(ExtendedStepKind(scan));
  if (KeyCommand command = EditorKeys.extended[scan]) command(scan);
  EndKeyStep();
}

bool DispatchPastedKey(uint8_t key) {
  if ((Console.keyFlags & KeyPasted) == 0) return false;
  BeginKeyStep(StepKind::Typing);  // a paste is typed, line breaks and all
  return TypePastedKey(key);
}

}  // namespace tintbox
