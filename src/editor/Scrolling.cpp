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
  RepaintCells(1, 1, 80, ViewRows, 'N');
}

}  // namespace

void ScrollView(int rows) {
  const int cursorPageRow = PageRowOf(EditorState.cursorRow);
  const int top = std::clamp(Page.viewTop + rows, 1, MaxPageHeight - ViewRows + 1);
  if (top == Page.viewTop) return;
  if (top + ViewRows - 1 > Page.height) SetPageHeight(Page, top + ViewRows - 1);
  ShowFrom(top, cursorPageRow);
}

void ScrollViewWithinPage(int rows) {
  const int top = std::clamp(Page.viewTop + rows, 1, std::max(1, Page.height - ViewRows + 1));
  if (top == Page.viewTop) return;
  ShowFrom(top, PageRowOf(EditorState.cursorRow));
}

void GoToLastUsedRow() {
  const int last = LastUsedRow(Page, false);
  ShowFrom(last - ViewRows + 1, last);
}

void BindScrollKeys() {
  const auto up = [](uint8_t) { ScrollView(-1); };
  const auto down = [](uint8_t) { ScrollView(1); };
  BindExtendedKey(scan::CtrlUp, up);
  BindExtendedKey(scan::AltUp, up);
  BindExtendedKey(scan::CtrlDown, down);
  BindExtendedKey(scan::AltDown, down);
  BindExtendedKey(scan::AltPgUp, [](uint8_t) { ScrollView(-ScrollPageRows); });
  BindExtendedKey(scan::AltPgDn, [](uint8_t) { ScrollView(ScrollPageRows); });
  BindExtendedKey(scan::CtrlEnd, [](uint8_t) { GoToLastUsedRow(); });
  BindExtendedKey(scan::AltEnd, [](uint8_t) { GoToLastUsedRow(); });
}

}  // namespace tintbox
