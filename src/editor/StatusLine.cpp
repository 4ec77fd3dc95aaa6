#include "editor/StatusLine.h"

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

// The column after the ")" of the position shown last; a page row of three
// or four digits reaches past column 9, and a shorter one must clear that.
int positionEnd = 10;

void DrawFrame() {
  SetBackground(EditorState.statusBackColor);
  GotoXY(1, 25);
  ClearToEndOfLine();
  positionEnd = 10;
  SetForeground(14);
  for (int column : {12, 32, 47}) {
    GotoXY(column, 25);
    WriteChar(0xB3);
  }
}

void DrawPosition() {
  const int row = PageRowOf(EditorState.cursorRow);
  SetForeground(12);
  SetBackground(EditorState.statusBackColor);
  GotoXY(4, 25);
  WriteString("  ");
  GotoXY(7, 25);
  WriteString("  ");
  GotoXY(3, 25);
  WriteChar('(');
  if (EditorState.cursorColumn < 10) WriteChar(' ');
  WriteNumber(EditorState.cursorColumn);
  WriteChar(',');
  if (row < 10) WriteChar(' ');
  WriteNumber(static_cast<unsigned>(row));
  WriteChar(')');
  const int end = WhereX();
  for (int column = end; column < positionEnd; ++column) WriteChar(' ');
  positionEnd = end;
}

void DrawColourSample() {
  SetForeground(EditorState.foreColor);
  SetBackground(EditorState.backColor);
  GotoXY(15, 25);
  WriteString(" CURRENT COLOR ");
}

void DrawFileName() {
  SetForeground(7);
  SetBackground(EditorState.statusBackColor);
  GotoXY(34, 25);
  WriteString("            ");
  GotoXY(34, 25);
  WriteString(EditorState.fileName);
}

void DrawFunctionKeys() {
  SetForeground(7);
  SetBackground(EditorState.statusBackColor);
  GotoXY(49, 25);
  WriteString("1  2  3  4  5  6  7  8  9  10");
  SetForeground(10);
  int column = 50;
  for (int k = 1; k <= 10; ++k) {
    GotoXY(column, 25);
    WriteChar(EditorState.charSetChars[k - 1]);
    column += 3;
    if (k == 9) ++column;
  }
}

void FlashInsertState() {
  FlashOnTopRow(65, EditorState.insertMode ? " INSERT ON " : " INSERT OFF ", 15, 4, 75);
}

}  // namespace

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
