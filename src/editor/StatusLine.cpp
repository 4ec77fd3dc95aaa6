// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/StatusLine.h"

#include <algorithm>
#include <string_view>

#include "console/Colors.h"
#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/TopRowFlash.h"

namespace tintbox {

namespace {

bool Has(uint8_t code, const char* sections) {
  for (const char* p = sections; *p; ++p)
    if (code == static_cast<uint8_t>(*p)) return true;
  return false;
}

// Where the position shown last began, and the column after its ")". A
// page row or column of three or four digits makes it longer: it reaches
// past column 9, and when it would reach the separator at column 12 it
// begins left of column 3 instead; a shorter one must clear what is left.
constexpr int PositionColumn = 3, PositionLimit = 12;
int positionStart = PositionColumn;
int positionEnd = 10;

void DrawFrame() {
  SetBackground(EditorState.statusBackColor);
  GotoXY(1, StatusRow);
  ClearToEndOfLine();
  positionStart = PositionColumn;
  positionEnd = 10;
  SetForeground(Yellow);
  for (int column : {12, 32, 47}) {
    GotoXY(column, StatusRow);
    WriteChar(0xB3);
  }
}

// The position's numbers take two places at least, right-aligned as the
// 80x24 screen always showed them.
int Places(int value) {
  int places = 2;
  for (int rest = value; rest >= 100; rest /= 10) ++places;
  return places;
}

void WriteInPlaces(int value) {
  if (value < 10) WriteChar(' ');
  WriteNumber(static_cast<unsigned>(value));
}

void DrawPosition() {
  const int column = PageColumnOf(EditorState.cursorColumn);
  const int row = PageRowOf(EditorState.cursorRow);
  SetForeground(Lightred);
  SetBackground(EditorState.statusBackColor);
  const int size = 3 + Places(column) + Places(row);  // "(column,row)"
  const int start = std::min(PositionColumn, PositionLimit - size);
  const int end = start + size;
  GotoXY(std::min(start, positionStart), StatusRow);
  for (int c = positionStart; c < start; ++c) WriteChar(' ');
  GotoXY(start, StatusRow);
  WriteChar('(');
  WriteInPlaces(column);
  WriteChar(',');
  WriteInPlaces(row);
  WriteChar(')');
  for (int c = end; c < positionEnd; ++c) WriteChar(' ');
  positionStart = start;
  positionEnd = end;
}

// In the colours the pen paints with: the page's palette's, where a file
// brought its own.
void DrawColourSample() {
  SetForeground(EditorState.foreColor);
  SetBackground(EditorState.backColor);
  GotoXY(15, StatusRow);
  const auto fore = OwnPaletteColor(Page, EditorState.foreColor);
  const auto back = OwnPaletteColor(Page, ShownBack(EditorState.backColor, Page.brightBackgrounds));
  constexpr std::string_view Sample = " CURRENT COLOR ";
  if (!fore && !back) WriteString(Sample);
  else
    for (char ch : Sample) WriteGlyphIn(static_cast<uint8_t>(ch), fore, back);
}

void DrawFileName() {
  SetForeground(Lightgray);
  SetBackground(EditorState.statusBackColor);
  GotoXY(34, StatusRow);
  WriteString("            ");
  GotoXY(34, StatusRow);
  // As glyphs: a name's control bytes are shown, never acted on.
  for (char ch : StatusLineName != nullptr ? StatusLineName().substr(0, 12) : EditorState.fileName)
    WriteGlyph(static_cast<uint8_t>(ch));
}

void DrawFunctionKeys() {
  SetForeground(Lightgray);
  SetBackground(EditorState.statusBackColor);
  GotoXY(49, StatusRow);
  WriteString("1  2  3  4  5  6  7  8  9  10");
  SetForeground(Lightgreen);
  int column = 50;
  for (int k = 1; k <= 10; ++k) {
    GotoXY(column, StatusRow);
    WriteGlyph(EditorState.charSetChars[k - 1]);
    column += 3;
    if (k == 9) ++column;
  }
}

void FlashInsertState() {
  FlashOnTopRow(65, EditorState.insertMode ? " INSERT ON " : " INSERT OFF ", 15, 4, 75);
}

}  // namespace

std::string (*StatusLineName)() = nullptr;

void RefreshStatus(uint8_t code) {
  SetCursorShape(CursorHidden);
  if (Has(code, "AO")) DrawFrame();
  if (Has(code, "AO1")) DrawPosition();
  if (Has(code, "AO2")) DrawColourSample();
  if (Has(code, "AO3")) DrawFileName();
  if (Has(code, "AO4")) DrawFunctionKeys();
  if (Has(code, "A5")) FlashInsertState();
  SetCursorShape(InsertModeCursor());
  PlaceEditingCursor();
}

}  // namespace tintbox
