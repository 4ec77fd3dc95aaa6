// SPDX-License-Identifier: GPL-2.0-or-later
// Typing in large letters: each letter key stamps its glyph at the cursor.
#include <algorithm>

#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "fonts/Fonts.h"
#include "fonts/TheDrawLetters.h"

namespace tintbox {

namespace {

constexpr uint8_t BlankKey = ' ';
constexpr uint8_t StatusBlue = 1;

bool IsLetter(uint8_t key) { return key >= 'A' && key <= 'Z'; }

void Click(unsigned hz) { Beep(hz, 1); }

void ShowPrompt(std::string_view prompt) {
  SetBackground(StatusBlue);
  GotoXY(14, StatusRow);
  ClearToEndOfLine();
  GotoXY(14, StatusRow);
  WriteMarkup(prompt, {});
}

// Writes the glyph's non-blank cells with the top-left cell at the cursor;
// blanks leave what is under them.
void StampGlyph(const BlockFont& font, uint8_t letter) {
  auto& s = EditorState;
  std::string_view glyph = font.glyphs[letter - 'A'];
  SetForeground(s.foreColor);
  SetBackground(s.backColor);
  for (int i = 0; i < font.height; ++i) {
    for (int j = 0; j < font.width; ++j) {
      auto c = static_cast<uint8_t>(glyph[static_cast<size_t>(i * font.width + j)]);
      if (c == ' ') continue;
      auto column = static_cast<uint8_t>(s.cursorColumn + j);
      auto row = static_cast<uint8_t>(s.cursorRow + i);
      if (column > ViewedColumns()) continue;  // a narrow page's edge cuts the letter
      GotoXY(column, row);
      WriteGlyph(c);
      SetCell(column, row, s.foreColor, s.backColor, c);
    }
  }
}

void TypeLetter(const BlockFont& font, uint8_t letter) {
  auto& s = EditorState;
  if (s.cursorColumn > font.maxColumn || s.cursorRow > font.maxRow) return;  // silently ignored
  StampGlyph(font, letter);
  int column = s.cursorColumn + font.advance(static_cast<char>(letter));
  s.cursorColumn = static_cast<uint8_t>(std::min(column, ViewedColumns()));
  GotoXY(s.cursorColumn, s.cursorRow);
  RefreshStatus('1');
}

// An arrow moves the cursor, or clicks at the view's edge.
void MoveCursor(uint8_t scanCode) {
  if (scan::IsArrow(scanCode) && !StepWithinView(scanCode, EditorState.cursorColumn, EditorState.cursorRow))
    Click(3000);
}

}  // namespace

void BlockLetterLoop(const BlockFont& font) {
  auto& s = EditorState;
  ShowPrompt(font.prompt);
  PlaceEditingCursor();
  uint8_t key;
  do {
    key = ReadKey();
    key = UpperCase(key);
    if (key != 0 && key != BlankKey && !IsLetter(key)) Click(2000);
    if (key != 0 && key != key::Esc && key != BlankKey && !IsLetter(key)) continue;
    if (IsLetter(key)) {
      TypeLetter(font, key);
      continue;
    }
    if (key == 0) {
      // The scan code takes the key's place: one equal to Esc (Alt-]) leaves the loop.
      key = ReadKey();
      MoveCursor(key);
    } else if (key == BlankKey) {
      if (s.cursorColumn < ViewedColumns()) ++s.cursorColumn;
    }
    GotoXY(s.cursorColumn, s.cursorRow);
    RefreshStatus('1');
  } while (key != key::Esc);
  RefreshStatus('O');
}

namespace {

// The glyphs of a TheDraw font may reach the page's last column in view (the
// screen's last on a page wider than the screen) and the view's last row.
int LastColumn() { return ViewedColumns(); }

std::string TheDrawPrompt(const TheDrawFont& font) {
  std::string name;
  for (char c : font.name) name += static_cast<uint8_t>(c) < 0x20 ? '?' : c;
  return "\x13" "Press a key in " "\x03" + name + "  " "\x01" "or " "\x05" "[" "\x01" "ESC" "\x05" "] " "\x03" "quits";
}

// Places the glyph with its top-left cell at the cursor, in the page and on
// the screen, and moves the cursor on; a glyph that would pass the page's
// right or bottom edge places nothing and beeps as an edge does.
void PlaceTheDrawLetter(const TheDrawFont& font, const TheDrawGlyph& glyph, const LetterLook& look) {
  auto& s = EditorState;
  if (s.cursorColumn + glyph.columns - 1 > LastColumn() || s.cursorRow + glyph.rows - 1 > ViewRows) {
    Click(3000);
    return;
  }
  ForEachLetterCell(font, glyph, look, [&](const LetterCell& cell) {
    auto column = static_cast<uint8_t>(s.cursorColumn + cell.column);
    auto row = static_cast<uint8_t>(s.cursorRow + cell.row);
    SetCellColors(cell.fore, cell.back);
    GotoXY(column, row);
    WriteGlyph(cell.character);
    SetCell(column, row, cell.fore, cell.back, cell.character);
  });
  int column = s.cursorColumn + LetterAdvance(font, glyph);
  s.cursorColumn = static_cast<uint8_t>(std::min(column, LastColumn()));
}

}  // namespace

void TheDrawLetterLoop(const TheDrawFont& font, int outlineStyle) {
  auto& s = EditorState;
  ShowPrompt(TheDrawPrompt(font));
  PlaceEditingCursor();
  uint8_t key;
  do {
    key = ReadKey();
    if (key == 0) {
      // As in the loop of the three fonts, a scan code equal to Esc (Alt-]) leaves.
      key = ReadKey();
      MoveCursor(key);
    } else if (key == BlankKey) {
      int column = s.cursorColumn + SpaceColumns(font);
      s.cursorColumn = static_cast<uint8_t>(std::min(column, LastColumn()));
    } else if (const TheDrawGlyph* glyph = LetterGlyph(font, key)) {
      PlaceTheDrawLetter(font, *glyph, LetterLook{outlineStyle, s.foreColor, s.backColor});
    } else {
      Click(2000);  // Esc too, as it does in the loop of the three fonts
    }
    PlaceEditingCursor();
    RefreshStatus('1');
  } while (key != key::Esc);
  RefreshStatus('O');
}

}  // namespace tintbox
