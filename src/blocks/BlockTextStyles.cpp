// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/Blocks.h"

#include <array>
#include <string_view>

#include "blocks/BlockPrompt.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"

namespace tintbox {

namespace {

// Literals are split wherever a hex escape would swallow the letter after it.
constexpr std::string_view StylePrompt =
    "\x13O\x03utline\xB3\x13" "B\x03ox\xB3\x13" "C\x03" "enter\xB3\x13L\x03" "eft\xB3L\x13" "e\x03" "ft Rev.\xB3"
    "\x13R\x03ight\xB3R\x13i\x03ght Rev.\xB3 \x01or \x05[\x01" "ESC\x05] \x03quits";

bool IsStyleLetter(uint8_t code) {
  switch (UpperCase(code)) {
    case 'O': case 'B': case 'C': case 'L': case 'E': case 'R': case 'I': return true;
    default: return false;
  }
}

void SetFrameCell(int column, int row, uint8_t character) {
  SetCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), EditorState.foreColor, EditorState.backColor,
          character);
}

}  // namespace

void BlockTextStyle(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2) {
  SetCursorShape(CursorHidden);
  ShowPromptLine(StylePrompt);
  // Each code counts by itself: an extended key's 0 is skipped and its scan
  // code then chooses like a letter (End is 'O', F8 'B', Ins 'R').
  uint8_t code;
  do {
    code = ReadKey();
  } while (code != key::Esc && !IsStyleLetter(code));
  if (code == key::Esc) {
    RepaintCells(col1, row1, col2, row2, 'N');
  } else if (UpperCase(code) == 'O' || UpperCase(code) == 'B') {
    FrameBlock(col1, row1, col2, row2, code);
  } else {
    AlignBlockText(col1, row1, col2, row2, UpperCase(code));
  }
}

void FrameBlock(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2, uint8_t style) {
  const bool box = UpperCase(style) == 'B';
  const bool oneColumn = col1 == col2;
  auto pick = [box](uint8_t outline) { return box ? uint8_t{0xDB} : outline; };
  // Written in this order; the bottom edge replaces the top one on a one-row block.
  SetFrameCell(col1, row1, pick(0xDA));
  for (int c = col1 + 1; c <= col2 - 1; ++c) SetFrameCell(c, row1, pick(0xC4));
  SetFrameCell(col2, row1, pick(oneColumn ? 0xB3 : 0xBF));
  for (int r = row1 + 1; r <= row2 - 1; ++r) {
    SetFrameCell(col1, r, pick(0xB3));
    SetFrameCell(col2, r, pick(0xB3));
  }
  SetFrameCell(col1, row2, pick(0xC0));
  for (int c = col1 + 1; c <= col2 - 1; ++c) SetFrameCell(c, row2, pick(0xC4));
  SetFrameCell(col2, row2, pick(oneColumn ? 0xB3 : 0xD9));
  RepaintCells(col1, row1, col2, row2, 'N');
}

void AlignBlockText(uint8_t col1, uint8_t row1, uint8_t col2, uint8_t row2, uint8_t style) {
  SetCursorShape(CursorHidden);
  for (int r = row1; r <= row2; ++r) {
    int left = 0;
    int right = 0;
    for (int c = col1; c <= col2; ++c) {
      if (Page(c, r).character == 0x20) continue;
      if (left == 0) left = c;
      right = c;
    }
    if (left == 0) {
      RepaintCells(col1, row1, col2, row2, 'N');
      continue;
    }
    const int n = right - left + 1;
    std::array<Cell, ViewColumns> text{};
    std::array<CellRgb, ViewColumns> own{};
    for (int i = 0; i < n; ++i) {
      text[i] = Page(left + i, r);
      own[i] = OwnColorsOf(Page, PageColumnOf(left + i), PageRowOf(r));
    }
    for (int c = col1; c <= col2; ++c) SetBlankCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r));

    int first = col1;
    bool reversed = false;
    switch (style) {
      case 'C': first = col1 + (col2 - col1) / 2 - (right - left) / 2; break;
      case 'L': break;
      case 'E': reversed = true; break;
      case 'R': first = col2 - n + 1; break;
      case 'I': first = col2 - n + 1; reversed = true; break;
      default: break;
    }
    for (int i = 0; i < n; ++i) {
      const int from = reversed ? n - 1 - i : i;
      SetCell(static_cast<uint8_t>(first + i), static_cast<uint8_t>(r), text[from], own[from]);
    }
    if (style == 'C') {
      RepaintCells(col1, r, col2, r, 'N');
    } else {
      RepaintCells(col1, row1, col2, row2, 'N');
    }
  }
}

}  // namespace tintbox
