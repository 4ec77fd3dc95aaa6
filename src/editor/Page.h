#pragma once
// The document: 80 columns by 24 to 9,999 rows of cells, and the view, the 24
// page rows the screen shows from its top row. Two ways to reach a cell:
// - screen terms, Page(column, row): row 1..24 is a screen row, the page row
//   viewTop + row - 1; row 25 is the page row just below the view. All the
//   editing commands work this way, so they act on what the screen shows.
// - page terms, page.At(column, pageRow): rows 1..height of the whole
//   document, for scrolling, the line commands and the files.
// Every row has a column 81, and there is one row more than the height, both
// always blank, so that reads one cell past the edge find a blank cell.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tintbox {

// The row is 16 bits for pages of up to 9,999 rows; packed, the cell stays
// six bytes, which keeps a full page near 5 MB.
struct [[gnu::packed]] Cell {
  uint8_t column;
  uint16_t row;
  uint8_t fore;
  uint8_t back;
  uint8_t character;
  bool operator==(const Cell&) const = default;
};

constexpr int PageColumns = 81;
// The rows of the view in screen terms: the 24 the screen shows and the one below.
constexpr int PageRows = 25;
constexpr int ViewRows = 24;
constexpr int MinPageHeight = 24;
constexpr int MaxPageHeight = 9999;

struct PageGrid {
  uint16_t height = MinPageHeight;  // page rows 1..height
  uint16_t viewTop = 1;             // the page row on screen row 1; viewTop + 23 <= height
  std::vector<Cell> cells;          // rows 1..height + 1, one after the other, PageColumns each
  // A cell's back is the attribute's high nibble, 0..15. Colours 8..15 are
  // bright backgrounds when this is set, else blinking ones in 0..7.
  bool brightBackgrounds = false;
  // The record (comment block first) that ended the art file the page was
  // opened from, kept for the next save; empty when there was none.
  std::string sauce;
  PageGrid();
  Cell& operator()(int column, int row) { return At(column, viewTop + row - 1); }
  const Cell& operator()(int column, int row) const { return At(column, viewTop + row - 1); }
  Cell& At(int column, int pageRow) { return cells[Index(column, pageRow)]; }
  const Cell& At(int column, int pageRow) const { return cells[Index(column, pageRow)]; }
  static std::size_t Index(int column, int pageRow) {
    return static_cast<std::size_t>(pageRow - 1) * PageColumns + static_cast<std::size_t>(column - 1);
  }
};

extern PageGrid Page;
extern PageGrid PageSnapshot;

inline bool IsBlankCell(const Cell& c) { return c.character == 0x20 && c.fore == 7 && c.back == 0; }
inline Cell BlankCell(int column, int pageRow) {
  return Cell{static_cast<uint8_t>(column), static_cast<uint16_t>(pageRow), 7, 0, 0x20};
}

// The page row shown on a screen row of the Page's view.
inline int PageRowOf(int screenRow) { return Page.viewTop + screenRow - 1; }

// Height 24, the view at the top, blank cells everywhere, each knowing its
// column and row.
void ClearGrid(PageGrid& grid);
void ClearPage();
// Screen terms: the cell at (column, screen row).
void SetCell(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, uint8_t character);
// Sets a cell to the blank cell: a space in Lightgray on Black.
void SetBlankCell(uint8_t column, uint8_t row);
// Page terms: the one place where a cell of the Page changes.
void SetPageCell(uint8_t column, uint16_t pageRow, uint8_t fore, uint8_t back, uint8_t character);

// Makes a page the given height (clamped to 24..9,999): new rows at the
// bottom are blank, rows past the height are dropped, and the view stays
// within the page. The readers call it once they know how many rows a file
// has, then fill rows 1..height with page.At(column, row).
void SetPageHeight(PageGrid& page, int height);
// Moves the view so that screen row 1 shows the given page row (kept within
// the page). Draws nothing.
void SetViewTop(int pageRow);
// Copies the rows of the view (24 and the one below) into the PageSnapshot,
// so that PageSnapshot(column, row) in screen terms reads what Page(column,
// row) read at the time.
void SnapshotView();

// Redraws a rectangle of screen rows from the Page, column by column; mode 'N' normal, 'B' block highlight.
void RepaintCells(int firstColumn, int firstRow, int lastColumn, int lastRow, char mode);
// Draws one Page cell, by screen position, in its own colours.
void DrawCell(int column, int row);
// The last page row a file of the page holds: the highest row 2..height with
// a used cell, or 1. For plain text a used cell is one that is not a space;
// for ANSI and heart code one that is not a blank cell.
uint16_t LastUsedRow(const PageGrid& page, bool plainText);

}  // namespace tintbox
