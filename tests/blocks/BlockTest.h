// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared setup of the block tests: painting a page, marking a block with the
// keys a user would press, and checking that the screen shows the page.
#include <string>
#include <string_view>

#include "support/EditorTest.h"

namespace tintbox::testing {

class BlockTest : public EditingScreenTest {
 protected:

  // Puts text into the page from (column, row) in the given colours and draws it.
  static void Paint(int column, int row, std::string_view text, uint8_t fore = 7, uint8_t back = 0);

  // Alt-B with the editing cursor at (col1, row1), then the keys that mark the
  // block to (col2, row2) and pick the command letter.
  static Keys MarkKeys(int col1, int row1, int col2, int row2, char command);
  static Keys MarkKeys(int col1, int row1, int col2, int row2);

  // Page characters of a row from a column, for a length.
  static std::string PageText(int column, int row, int length);
};

inline Keys Repeat(const Key& key, int times) {
  Keys keys;
  for (int i = 0; i < times; ++i) keys.keys.push_back(key);
  return keys;
}

// Every page cell of rows 1..24 is on the screen in its own colours: nothing highlighted.
::testing::AssertionResult ScreenShowsPage();
// Which screen cells of rows 1..24 have a Blue background; as "c,r" pairs or "none".
std::string BlueCells();
// Row 25 shows what a full status redraw gives.
::testing::AssertionResult StatusLineWhole();
bool SamePage(const PageGrid& a, const PageGrid& b);

}  // namespace tintbox::testing
