// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/Scrolling.h"

#include <algorithm>

#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"

namespace tintbox {

namespace {

// Puts the view's top at pageRow and the cursor on cursorPageRow, or on the
// nearest screen row when that row is out of view; redraws the screen rows.
void ShowFrom(int pageRow, int cursorPageRow) {
  SetViewTop(pageRow);
  const int screenRow = std::clamp(cursorPageRow - Page.viewTop + 1, 1, ViewRows);
  EditorState.cursorRow = static_cast<uint8_t>(screenRow);
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
}

}  // namespace

void ScrollView(int rows) {
  const int cursorPageRow = PageRowOf(EditorState.cursorRow);
  const int top = std::clamp(Page.viewTop + rows, 1, MaxPageHeight - ViewRows + 1);
  if (top == Page.viewTop) return;
  if (top + ViewRows - 1 > Page.height) SetPageHeight(Page, top + ViewRows - 1);
  ShowFrom(top, cursorPageRow);
}

void ScrollViewColumns(int columns) {
  const int cursorPageColumn = PageColumnOf(EditorState.cursorColumn);
  const int left = Page.viewLeft;
  SetViewLeft(left + columns);
  if (Page.viewLeft == left) return;
  EditorState.cursorColumn = static_cast<uint8_t>(std::clamp(cursorPageColumn - Page.viewLeft + 1, 1, ViewedColumns()));
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
}

void GoToLeftEdge() { ScrollViewColumns(1 - Page.viewLeft); }

void ScrollViewWithinPage(int rows) {
  const int top = std::clamp(Page.viewTop + rows, 1, std::max(1, Page.height - ViewRows + 1));
  if (top == Page.viewTop) return;
  ShowFrom(top, PageRowOf(EditorState.cursorRow));
}

void GoToLastUsedRow() {
  const int last = LastUsedRow(Page, false);
  ShowFrom(last - ViewRows + 1, last);
}

}  // namespace tintbox
