#pragma once
// The document: 81 columns by 25 rows of cells, indexed 1-based by column and
// then row. Columns 1..80 of rows 1..24 are edited; column 81 and row 25 stay
// blank so that reads one cell past the edge find a blank cell.
#include <cstdint>

namespace tintbox {

struct Cell {
  uint8_t column;
  uint8_t row;
  uint8_t fore;
  uint8_t back;
  uint8_t character;
  bool operator==(const Cell&) const = default;
};

constexpr int PageColumns = 81;
constexpr int PageRows = 25;

struct PageGrid {
  Cell cells[PageColumns][PageRows];
  Cell& operator()(int column, int row) { return cells[column - 1][row - 1]; }
  const Cell& operator()(int column, int row) const { return cells[column - 1][row - 1]; }
};

extern PageGrid Page;
extern PageGrid PageSnapshot;

inline bool IsBlankCell(const Cell& c) { return c.character == 0x20 && c.fore == 7 && c.back == 0; }

// Blank cells everywhere, each knowing its column and row.
void ClearGrid(PageGrid& grid);
void ClearPage();
void SetCell(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, uint8_t character);
// Sets a cell to the blank cell: a space in Lightgray on Black.
void SetBlankCell(uint8_t column, uint8_t row);
// Redraws a rectangle from the Page, column by column; mode 'N' normal, 'B' block highlight.
void RepaintCells(int firstColumn, int firstRow, int lastColumn, int lastRow, char mode);
// Draws one Page cell in its own colours.
void DrawCell(int column, int row);

}  // namespace tintbox
