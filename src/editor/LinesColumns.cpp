// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/LinesColumns.h"

#include <string_view>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/TopRowFlash.h"
#include "editor/Typing.h"

namespace tintbox {

namespace {

void MoveCellUpOrDown(int column, int fromRow, int toRow) {
  CopyPageCell(Page, column, fromRow, static_cast<uint16_t>(column), static_cast<uint16_t>(toRow));
}

void BlankPageCell(int column, int pageRow) {
  SetPageCell(static_cast<uint16_t>(column), static_cast<uint16_t>(pageRow), BlankCell.fore, BlankCell.back,
              BlankCell.character);
}

// A view row's page row blanked from edge to edge, and its view drawn.
void BlankRow(int row) {
  for (int column = 1; column <= Page.width; ++column) BlankPageCell(column, PageRowOf(row));
  for (int column = 1; column <= ViewColumns; ++column) DrawCell(column, row);
}

// Moves the screen rows first..last to start at row destination, by copying
// the screen text. On row 24 a rectangle is empty, the console keeps the
// whole screen as the window, and the screen is put back unchanged.
void MoveScreenRows(int first, int last, int destination) {
  WindowState state;
  SaveWindowState(state);
  SetWindow(1, first, ViewColumns, last);
  WindowText text;
  SaveWindowText(text);
  SetWindow(1, destination, ViewColumns, destination + last - first);
  RestoreWindowText(text);
  RestoreWindowState(state);
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  // The screen's marks of the page's cells stay where they were: the moved
  // rows are drawn as the page's again.
  if (!Console.screen.pageWords.empty()) RepaintCells(1, destination, ViewColumns, destination + last - first, 'N');
}

void FlashNotice(std::string_view text, uint8_t fore, uint8_t back) {
  SetCursorShape(CursorHidden);
  FlashOnTopRow(64, text, fore, back, 100);
}

}  // namespace

// The rows below the cursor row move with it, down to the page's last row:
// Alt-Y pulls them up and blanks the last row, Alt-I pushes them down and the
// last row falls off. On a page of 24 rows that is the screen. A row moves
// whole, every column of the page, in view or not.
void DeleteLine() {
  const int y = EditorState.cursorRow;
  FlashNotice(" DELETE LINE ", Black, Lightgray);
  for (int row = PageRowOf(y); row < Page.height; ++row)
    for (int column = 1; column <= Page.width; ++column) MoveCellUpOrDown(column, row + 1, row);
  for (int column = 1; column <= Page.width; ++column) BlankPageCell(column, Page.height);
  MoveScreenRows(y + 1, ViewRows, y);
  for (int column = 1; column <= ViewColumns; ++column) DrawCell(column, ViewRows);
  SetCursorShape(InsertModeCursor());
}

void InsertLine() {
  const int y = EditorState.cursorRow;
  FlashNotice(" INSERT LINE ", Black, Lightgray);
  for (int row = Page.height; row > PageRowOf(y); --row)
    for (int column = 1; column <= Page.width; ++column) MoveCellUpOrDown(column, row - 1, row);
  MoveScreenRows(y, ViewRows - 1, y + 1);
  BlankRow(y);
  SetCursorShape(InsertModeCursor());
}

void DeleteColumn() {
  const uint8_t x = EditorState.cursorColumn;
  FlashNotice(" DELETE COLUMN ", Black, Lightgray);
  for (uint8_t row = 1; row <= ViewRows; ++row) DeleteCharacter(x, row);
  PlaceEditingCursor();
  SetCursorShape(InsertModeCursor());
}

void InsertColumn() {
  const int x = EditorState.cursorColumn;
  FlashNotice(" INSERT COLUMN ", Yellow, Blue);
  PlaceEditingCursor();
  // The rows in view move right as far as the page reaches; its last column falls off.
  for (int row = 1; row <= ViewRows; ++row) {
    for (int column = Page.width; column >= PageColumnOf(x) + 1; --column) {
      CopyPageCell(Page, column - 1, PageRowOf(row), static_cast<uint16_t>(column),
                   static_cast<uint16_t>(PageRowOf(row)));
      if (const int shown = ViewColumnOf(column)) DrawCell(shown, row);
    }
    SetBlankCell(static_cast<uint8_t>(x), static_cast<uint8_t>(row));
    DrawCell(x, row);
  }
  PlaceEditingCursor();
  SetCursorShape(InsertModeCursor());
}

}  // namespace tintbox
