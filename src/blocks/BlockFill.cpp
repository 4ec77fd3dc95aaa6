// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/Blocks.h"

#include <string_view>

#include "blocks/BlockPrompt.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/Random.h"

namespace tintbox {

namespace {

// Literals are split wherever a hex escape would swallow the letter after it.
constexpr std::string_view FillChoicePrompt =
    "\x13" "F\x03ore & Back  \x13U\x03se  \x13" "C\x03haracter  \x13R\x03" "andom Character  \x01or \x05[\x01"
    "ESC\x05] \x03quits";
constexpr std::string_view ReplaceChoicePrompt =
    "\x13" "F\x03ore & Back  \x13U\x03se  \x13" "C\x03haracter  \x01or \x05[\x01" "ESC\x05] \x03quits";
constexpr std::string_view FillCharacterPrompt =
    "\x13" "Enter character to use for block fill or \x05[\x01" "ESC\x05] \x03quits: ";
constexpr std::string_view ReplaceCharacterPrompt =
    "\x13" "Enter character to use for block replace or \x05[\x01" "ESC\x05] \x03quits: ";

struct BlockChange {
  std::string_view choicePrompt;
  std::string_view characterPrompt;
  std::string_view choices;  // upper-case choice letters
  bool characterKeepsColors;  // Replace's C changes the characters only
};

constexpr BlockChange Fill{FillChoicePrompt, FillCharacterPrompt, "FUCR", false};
constexpr BlockChange Replace{ReplaceChoicePrompt, ReplaceCharacterPrompt, "FUC", true};

// ESC or a choice letter, folded to upper case.
uint8_t ReadChoice(std::string_view choices) {
  for (;;) {
    uint8_t key = ReadCharacterKey();
    if (key == key::Esc) return key;
    uint8_t letter = UpperCase(key);
    if (choices.find(static_cast<char>(letter)) != std::string_view::npos) return letter;
  }
}

// ESC or a character 32..255; an extended key stands for the character of its scan code.
uint8_t ReadFillCharacter() {
  for (;;) {
    uint8_t code = ReadKeyCode();
    if (code == key::Esc || code >= 32) return code;
  }
}

void ChangeBlock(const BlockChange& change, uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  SetCursorShape(CursorHidden);
  ShowPromptLine(change.choicePrompt);
  uint8_t choice = ReadChoice(change.choices);
  uint8_t typed = 0;
  if (choice == 'C') {
    ShowPromptLine(change.characterPrompt);
    typed = ReadFillCharacter();
  }
  if (choice == key::Esc || typed == key::Esc) {
    RepaintCells(col1, row1, col2, row2, 'N');
    return;
  }
  // Colours taken from a cell come with its 24-bit colours of its own.
  const uint8_t useFore = Page(col1, row1).fore;
  const uint8_t useBack = Page(col1, row1).back;
  const CellRgb useOwn = OwnColorsOf(Page, PageColumnOf(col1), PageRowOf(row1));
  for (uint8_t c = col1; c <= col2; ++c) {
    for (uint8_t r = row1; r <= row2; ++r) {
      Cell cell = Page(c, r);
      uint8_t fore = EditorState.foreColor;
      uint8_t back = EditorState.backColor;
      uint8_t character = cell.character;
      CellRgb own;
      switch (choice) {
        case 'U':
          fore = useFore;
          back = useBack;
          own = useOwn;
          break;
        case 'C':
          character = typed;
          if (change.characterKeepsColors) {
            fore = cell.fore;
            back = cell.back;
            own = OwnColorsOf(Page, PageColumnOf(c), PageRowOf(r));
          }
          break;
        case 'R':
          character = static_cast<uint8_t>(32 + RandomBelow(200));
          break;
        default:  // 'F'
          break;
      }
      SetCell(c, r, Cell{fore, back, character}, own);
      DrawCell(c, r);
    }
  }
}

}  // namespace

void FillBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) { ChangeBlock(Fill, col1, row1, col2, row2); }

void ReplaceBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  ChangeBlock(Replace, col1, row1, col2, row2);
}

}  // namespace tintbox
