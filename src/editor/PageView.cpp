// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/PageView.h"

#include <optional>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/PageLook.h"

namespace tintbox {

void ClearPage(const std::string* nameBefore) {
  ReplacePage(PageGrid{}, nameBefore);
  SetBrightBackgrounds(false);  // the screen shows blink again
}

void SetCell(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, uint8_t character) {
  if (column > ViewedColumns()) return;  // past a narrow page's edge nothing is kept
  SetPageCell(static_cast<uint16_t>(PageColumnOf(column)), static_cast<uint16_t>(PageRowOf(row)), fore, back,
              character);
}

void SetCell(uint8_t column, uint8_t row, const Cell& cell, const CellRgb& own) {
  if (column > ViewedColumns()) return;
  SetPageCell(static_cast<uint16_t>(PageColumnOf(column)), static_cast<uint16_t>(PageRowOf(row)), cell, own);
}

void CopyCell(const PageGrid& from, uint8_t fromColumn, uint8_t fromRow, uint8_t column, uint8_t row) {
  if (column > ViewedColumns()) return;
  CopyPageCell(from, from.viewLeft + fromColumn - 1, from.viewTop + fromRow - 1,
               static_cast<uint16_t>(PageColumnOf(column)), static_cast<uint16_t>(PageRowOf(row)));
}

void SetBlankCell(uint8_t column, uint8_t row) {
  SetCell(column, row, BlankCell.fore, BlankCell.back, BlankCell.character);
}

void SnapshotView() {
  PageSnapshot.width = Page.width;
  PageSnapshot.height = MinPageHeight;
  PageSnapshot.viewTop = 1;
  PageSnapshot.viewLeft = Page.viewLeft;
  PageSnapshot.cells.assign(Page.cells.begin() + static_cast<std::ptrdiff_t>(Page.Index(1, Page.viewTop)),
                            Page.cells.begin() + static_cast<std::ptrdiff_t>(Page.Index(1, Page.viewTop + PageRows)));
  PageSnapshot.rgbCells.clear();
  const auto first = Page.rgbCells.lower_bound(RgbKey(0, Page.viewTop));
  const auto last = Page.rgbCells.lower_bound(RgbKey(0, Page.viewTop + PageRows));
  for (auto own = first; own != last; ++own)
    PageSnapshot.rgbCells.emplace(RgbKey(RgbKeyColumn(own->first), RgbKeyRow(own->first) - Page.viewTop + 1),
                                  own->second);
}

namespace {

// A page cell's glyph, in the 24-bit colours it has in place of the
// attribute's, if any: none when the page has only the VGA colours
// (onlyVga, which a repaint asks once for all its cells).
void WriteCellGlyph(int column, int row, uint8_t character, bool onlyVga) {
  if (!Console.screen.pageWords.empty()) {
    // In the page's own font, where a device draws it.
    const CellRgb rgb = onlyVga ? CellRgb{} : ShownColorsOf(Page, PageColumnOf(column), PageRowOf(row));
    return WritePageGlyph(character, rgb.fore, rgb.back);
  }
  if (onlyVga) {
    if (Console.screen.ownColors.empty() && Console.hiddenOwnColors.empty()) return WriteGlyph(character);
    return WriteGlyphIn(character, std::nullopt, std::nullopt);
  }
  const CellRgb rgb = ShownColorsOf(Page, PageColumnOf(column), PageRowOf(row));
  WriteGlyphIn(character, rgb.fore, rgb.back);
}

}  // namespace

void DrawOutside(int column, int row) {
  SetTextAttribute(OutsideAttribute);
  GotoXY(column, row);
  WriteGlyph(OutsideGlyph);
}

void DrawCell(int column, int row) {
  UsePageLook();
  if (column > ViewedColumns()) return DrawOutside(column, row);
  const Cell& cell = Page(column, row);
  SetCellColors(cell.fore, cell.back);
  GotoXY(column, row);
  WriteCellGlyph(column, row, cell.character, HasOnlyVgaColors(Page));
}

void RepaintCells(int firstColumn, int firstRow, int lastColumn, int lastRow, char mode) {
  UsePageLook();
  const bool onlyVga = HasOnlyVgaColors(Page);
  const bool pageLook = !Console.screen.pageWords.empty();
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      if (c > ViewedColumns()) {
        DrawOutside(c, r);
        continue;
      }
      const Cell& cell = Page(c, r);
      if (mode == 'N') {
        SetCellColors(cell.fore, cell.back);
      } else if (mode == 'B') {
        SetForeground(cell.fore == 1 ? 8 : cell.fore);
        SetBackground(Blue);
      }
      GotoXY(c, r);
      if (mode == 'N') WriteCellGlyph(c, r, cell.character, onlyVga);
      else if (pageLook) WritePageGlyph(cell.character, std::nullopt, std::nullopt);  // highlighted, in its font
      else WriteGlyph(cell.character);
    }
  }
}

bool StepWithinView(uint8_t direction, uint8_t& column, uint8_t& row) {
  const bool inView = row >= 1 && row <= ViewRows && column >= 1 && column <= ViewedColumns();
  if (!inView) return false;
  int toColumn = column, toRow = row;
  switch (direction) {
    case scan::Up: --toRow; break;
    case scan::Down: ++toRow; break;
    case scan::Left: --toColumn; break;
    case scan::Right: ++toColumn; break;
    default: return false;
  }
  if (toRow < 1 || toRow > ViewRows || toColumn < 1 || toColumn > ViewedColumns()) return false;
  column = static_cast<uint8_t>(toColumn);
  row = static_cast<uint8_t>(toRow);
  return true;
}

}  // namespace tintbox
