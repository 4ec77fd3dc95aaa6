// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Moving the view over a page taller or wider than the screen.
#include "document/Page.h"

namespace tintbox {

// Rows Alt-PgUp and Alt-PgDn move the view: a screen less one, so that one
// row stays in sight; and columns F11 and F12 move it, likewise.
constexpr int ScrollPageRows = ViewRows - 1;
constexpr int ScrollPageColumns = ViewColumns - 1;

// Moves the view by rows (negative: up), making the page taller with blank
// rows when it moves past the last row, up to 9,999 rows. The cursor keeps
// its page row while that stays in view, else it keeps to the nearest screen
// row. Redraws the page rows on the screen.
void ScrollView(int rows);
// Moves the view by columns (negative: left) over a page wider than the
// screen, within the page's edges; the cursor keeps its page column while
// that stays in view, else it keeps to the nearest view column. Redraws the
// view when it moved.
void ScrollViewColumns(int columns);
// Shows the page from its first column.
void GoToLeftEdge();
// Moves the view by rows within the page as it is, never making it taller:
// on a page of 24 rows it does nothing.
void ScrollViewWithinPage(int rows);
// Shows the last used row of the page on the bottom screen row (or the top
// of the page when that row is among the first 24) and puts the cursor on it.
void GoToLastUsedRow();

}  // namespace tintbox
