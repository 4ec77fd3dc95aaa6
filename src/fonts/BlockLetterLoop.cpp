// Typing in large letters: each letter key stamps its glyph at the cursor.
#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "fonts/Fonts.h"

namespace tintbox {

namespace {

constexpr uint8_t EscKey = 27;
constexpr uint8_t BlankKey = ' ';
constexpr uint8_t StatusBlue = 1;

bool IsLetter(uint8_t key) { return key >= 'A' && key <= 'Z'; }

void Click(unsigned hz) { Beep(hz, 1); }

void ShowPrompt(const BlockFont& font) {
  SetBackground(StatusBlue);
  GotoXY(14, 25);
  ClearToEndOfLine();
  GotoXY(14, 25);
  WriteMarkup(font.prompt, {});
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

void MoveCursor(uint8_t scanCode) {
  auto& s = EditorState;
  bool moved = true;
  switch (scanCode) {
    case scan::Up:
      if ((moved = s.cursorRow > 1)) --s.cursorRow;
      break;
    case scan::Down:
      if ((moved = s.cursorRow < 24)) ++s.cursorRow;
      break;
    case scan::Left:
      if ((moved = s.cursorColumn > 1)) --s.cursorColumn;
      break;
    case scan::Right:
      if ((moved = s.cursorColumn < ViewedColumns())) ++s.cursorColumn;
      break;
    default:
      break;
  }
  if (!moved) Click(3000);
}

}  // namespace

void BlockLetterLoop(const BlockFont& font) {
  auto& s = EditorState;
  ShowPrompt(font);
  PlaceEditingCursor();
  uint8_t key;
  do {
    key = ReadKey();
    key = UpperCase(key);
    if (key != 0 && key != BlankKey && !IsLetter(key)) Click(2000);
    if (key != 0 && key != EscKey && key != BlankKey && !IsLetter(key)) continue;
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
  } while (key != EscKey);
  RefreshStatus('O');
}

void BindFontKeys() {
  BindExtendedKey(scan::CtrlPgDn, [](uint8_t) { BlockLetterLoop(LittleFont); });
  BindExtendedKey(scan::CtrlPgUp, [](uint8_t) { BlockLetterLoop(ShadowFont); });
  BindExtendedKey(scan::CtrlHome, [](uint8_t) { BlockLetterLoop(MediumFont); });
}

}  // namespace tintbox
