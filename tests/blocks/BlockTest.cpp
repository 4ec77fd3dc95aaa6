// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/BlockTest.h"

#include "editor/StatusLine.h"

namespace tintbox::testing {

void BlockTest::Paint(int column, int row, std::string_view text, uint8_t fore, uint8_t back) {
  for (char ch : text) {
    SetCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), fore, back, static_cast<uint8_t>(ch));
    DrawCell(column, row);
    ++column;
  }
}

Keys BlockTest::MarkKeys(int col1, int row1, int col2, int row2) {
  EditorState.cursorColumn = static_cast<uint8_t>(col1);
  EditorState.cursorRow = static_cast<uint8_t>(row1);
  return Keys{Alt('B'), Space, Repeat(Right, col2 - col1), Repeat(Down, row2 - row1), Space};
}

Keys BlockTest::MarkKeys(int col1, int row1, int col2, int row2, char command) {
  return Keys{MarkKeys(col1, row1, col2, row2), Ch(static_cast<uint8_t>(command))};
}

std::string BlockTest::PageText(int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(Page(c, row).character);
  return text;
}

::testing::AssertionResult ScreenShowsPage() {
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const Cell& cell = Page(c, r);
      if (ScreenChar(c, r) != cell.character || ScreenAttr(c, r) != Attr(cell.fore, cell.back))
        return ::testing::AssertionFailure() << "screen differs from page at " << c << "," << r;
    }
  }
  return ::testing::AssertionSuccess();
}

std::string BlueCells() {
  std::string cells;
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c)
      if ((ScreenAttr(c, r) >> 4) == 1) cells += (cells.empty() ? "" : " ") + std::to_string(c) + "," + std::to_string(r);
  return cells.empty() ? "none" : cells;
}

::testing::AssertionResult StatusLineWhole() {
  std::string before = ScreenText(1, 25, 80);
  std::string attrs;
  for (int c = 1; c <= 80; ++c) attrs += static_cast<char>(ScreenAttr(c, 25));
  RefreshStatus('O');
  std::string afterAttrs;
  for (int c = 1; c <= 80; ++c) afterAttrs += static_cast<char>(ScreenAttr(c, 25));
  if (before != ScreenText(1, 25, 80)) return ::testing::AssertionFailure() << "status line was [" << before << "]";
  for (int c = 1; c <= 80; ++c)
    // The fore colour of a space does not show.
    if ((attrs[c - 1] ^ afterAttrs[c - 1]) & (before[c - 1] == ' ' ? 0xF0 : 0xFF))
      return ::testing::AssertionFailure() << "status line colours differ from column " << c;
  return ::testing::AssertionSuccess();
}

bool SamePage(const PageGrid& a, const PageGrid& b) {
  for (int c = 1; c <= PageColumns; ++c)
    for (int r = 1; r <= PageRows; ++r) {
      const Cell& x = a(c, r);
      const Cell& y = b(c, r);
      if (x.fore != y.fore || x.back != y.back || x.character != y.character) return false;
    }
  return true;
}

}  // namespace tintbox::testing
