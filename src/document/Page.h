// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The document: a page of cells, `width` columns by 24 to 9,999 rows, with
// its bright-backgrounds mode, its palette, the cells' own 24-bit colours, the
// record and the font of the file it came from, and the top row and left
// column of the view onto it. Every row holds one column more than the
// width, and there is one row more than the height, both always blank, so
// that reads one cell past an edge find a blank cell.
// Two ways to reach a cell:
// - page terms, page.At(column, pageRow): rows 1..height of the whole page,
//   for scrolling, the line commands and the files;
// - view terms, page(column, row): row 1..24 is a row of the view, the page
//   row viewTop + row - 1, and row 25 the page row just below it; column 1..80
//   is the page column viewLeft + column - 1. The editing commands work this
//   way (editor/PageView), so they act on what is shown.
// Nothing here draws, and nothing here knows the history: a change that is
// to be undone goes through document/PageEdits.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/Colors.h"
#include "document/SauceFields.h"

namespace tintbox {

// A cell's colours are indices into the 16-colour palette: back is the
// attribute's high nibble, 0..15 (see PageGrid::brightBackgrounds).
struct Cell {
  uint8_t fore = 7;
  uint8_t back = 0;
  uint8_t character = 0x20;
  bool operator==(const Cell&) const = default;
};

// A cell as the screen and the files hold it, a character and an attribute.
constexpr uint8_t AttributeOf(const Cell& c) { return Attribute(c.fore, c.back); }
constexpr Cell CellOf(uint8_t character, uint8_t attr) { return Cell{ForeOf(attr), BackOf(attr), character}; }

// The blank cell: a space in Lightgray on Black.
constexpr Cell BlankCell{};
inline bool IsBlankCell(const Cell& c) { return c == BlankCell; }

// The width of a new page, and the columns the screen shows.
constexpr int StandardWidth = 80;
constexpr int ViewColumns = 80;
constexpr int MinPageWidth = 1;
constexpr int MaxPageWidth = 1000;
// The cells of a row of a page of the standard width, its blank column included.
constexpr int PageColumns = StandardWidth + 1;
// The rows of the view in view terms: the 24 the screen shows and the one below.
constexpr int PageRows = 25;
constexpr int ViewRows = 24;
constexpr int MinPageHeight = 24;
constexpr int MaxPageHeight = 9999;

// A row of blank cells as long as the widest page's rows, to fill rows from
// and to compare them with.
inline constexpr std::array<Cell, MaxPageWidth + 1> BlankRowCells{};
// Whether the cells from a row's first on are blank (at most a row of the
// widest page).
static_assert(sizeof(Cell) == 3, "cells are compared as their bytes");
inline bool IsBlankRow(const Cell* first, int cells) {
  return std::memcmp(first, BlankRowCells.data(), static_cast<size_t>(cells) * sizeof(Cell)) == 0;
}

// The 16 colours a page's indices name: the VGA's, unless its file brought
// its own.
using PagePalette = std::array<RgbColor, TextColorCount>;

// A cell's own 24-bit colours, in place of its palette indices; the cell
// keeps the nearest indices beside them, for the formats and screens that
// have only the sixteen.
struct CellRgb {
  std::optional<RgbColor> fore;
  std::optional<RgbColor> back;
  bool operator==(const CellRgb&) const = default;
};

// A font a file brought (XBin's): its glyphs, height bytes for each of 256
// or 512 characters, kept to be written back.
struct PageFont {
  uint8_t height = 0;
  std::string glyphs;
  bool operator==(const PageFont&) const = default;
};

struct PageGrid {
  uint16_t width = StandardWidth;   // columns 1..width
  uint16_t height = MinPageHeight;  // page rows 1..height
  uint16_t viewTop = 1;             // the page row on view row 1; viewTop + 23 <= height
  uint16_t viewLeft = 1;            // the page column on view column 1; viewLeft + 79 <= width, or 1
  // Colours 8..15 of a cell's back are bright backgrounds when this is set,
  // else blinking ones in 0..7.
  bool brightBackgrounds = false;
  // The record that ended the art file the page was opened from, kept for
  // the next save.
  std::optional<SauceRecord> sauce;
  // Rows 1..height + 1, one after the other, Stride() cells each.
  std::vector<Cell> cells;
  PagePalette palette = VgaPalette;
  // The cells with 24-bit colours of their own, by RgbKey: empty on most
  // pages, so that they cost nothing.
  std::map<uint32_t, CellRgb> rgbCells;
  // The file's own font, when it brought one (glyphs empty otherwise).
  PageFont font;
  // The rows of the picture file the page was read from, when it had fewer
  // than a page has (0 otherwise), so that it is written back as short.
  uint16_t fileRows = 0;

  PageGrid();
  // A blank page of 24 rows at a width (clamped to 1..1,000 columns).
  explicit PageGrid(int columns);
  // The same in the room of another page's cells: no new memory where the
  // room is big enough.
  PageGrid(int columns, std::vector<Cell>&& room);
  int Stride() const { return width + 1; }
  std::size_t Index(int column, int pageRow) const {
    return static_cast<std::size_t>(pageRow - 1) * static_cast<std::size_t>(Stride()) +
           static_cast<std::size_t>(column - 1);
  }
  Cell& At(int column, int pageRow) { return cells[Index(column, pageRow)]; }
  const Cell& At(int column, int pageRow) const { return cells[Index(column, pageRow)]; }
  Cell& operator()(int column, int row) { return At(viewLeft + column - 1, viewTop + row - 1); }
  const Cell& operator()(int column, int row) const { return At(viewLeft + column - 1, viewTop + row - 1); }
};

// The key of a cell in rgbCells: rows in order, columns in order in a row.
constexpr uint32_t RgbKey(int column, int pageRow) {
  return static_cast<uint32_t>(pageRow) << 10 | static_cast<uint32_t>(column);
}
constexpr int RgbKeyColumn(uint32_t key) { return static_cast<int>(key & 0x3FF); }
constexpr int RgbKeyRow(uint32_t key) { return static_cast<int>(key >> 10); }
// A cell's own colours, or none.
const CellRgb* CellRgbAt(const PageGrid& page, int column, int pageRow);
// The same as a value: empty where the cell has none.
inline CellRgb OwnColorsOf(const PageGrid& page, int column, int pageRow) {
  const CellRgb* own = CellRgbAt(page, column, pageRow);
  return own ? *own : CellRgb{};
}
// Gives a cell its own colours (none given: the cell has none any more).
void SetCellRgb(PageGrid& page, int column, int pageRow, const CellRgb& rgb);
// The colour of the palette (its first count colours) nearest to a colour.
uint8_t NearestPaletteIndex(const PagePalette& palette, RgbColor color, int count = TextColorCount);
// The colour the page's palette gives an index (0..15) where it is not the
// VGA's, or none.
inline std::optional<RgbColor> OwnPaletteColor(const PagePalette& palette, uint8_t index) {
  if (palette[index & 0x0F] == VgaPalette[index & 0x0F]) return std::nullopt;
  return palette[index & 0x0F];
}
inline std::optional<RgbColor> OwnPaletteColor(const PageGrid& page, uint8_t index) {
  return OwnPaletteColor(page.palette, index);
}
// The 24-bit colours a cell shows in place of the VGA's: its own, and where
// the page's palette is not the VGA's, the colours that palette gives it.
CellRgb ShownColorsOf(const PageGrid& page, int column, int pageRow);
// Whether a page's colours are the VGA's, with no cell of its own colours.
// Asked for every cell drawn: the palette is compared as the 48 bytes it is.
static_assert(sizeof(PagePalette) == TextColorCount * 3, "a palette is its channels, no padding");
inline bool HasOnlyVgaColors(const PageGrid& page) {
  return page.rgbCells.empty() && std::memcmp(page.palette.data(), VgaPalette.data(), sizeof(PagePalette)) == 0;
}

// The page being edited, and a copy of the rows of its view for the block
// commands (editor/PageView fills it).
extern PageGrid Page;
extern PageGrid PageSnapshot;

// Someone told of every change of a cell of the Page made here, in the order
// made: the cells a key sets, the ones undo and redo put back, and those a
// replaced page changes (a joint sends them on). Cells set from elsewhere
// (a joint's others) are not told.
using PageCellWatcher = void (*)(int column, int pageRow, const Cell& cell);
extern PageCellWatcher WatchingPageCells;
inline void NotePageCell(int column, int pageRow, const Cell& cell) {
  if (WatchingPageCells != nullptr) WatchingPageCells(column, pageRow, cell);
}
// Tells the watcher of each cell of the Page that differs from a page it replaced.
void NotePageReplaced(const PageGrid& before);

// The page row shown on a row of the Page's view, and the page column on a
// column of it.
inline int PageRowOf(int viewRow) { return Page.viewTop + viewRow - 1; }
inline int PageColumnOf(int viewColumn) { return Page.viewLeft + viewColumn - 1; }
// The view's columns that show columns of the Page: 80, or fewer where a
// narrower page ends; the columns past them are outside the page.
inline int ViewedColumns() { return std::min(ViewColumns, Page.width - Page.viewLeft + 1); }

// A fresh page: height 24, the given width, the view at the top, blank cells
// everywhere, no record, blinking backgrounds; the memory of a tall page is
// given back.
void ClearGrid(PageGrid& grid, int columns = StandardWidth);
// Makes a page the given height (clamped to 24..9,999): new rows at the
// bottom are blank, rows past the height are dropped, and the view stays
// within the page. The readers call it as they reach new rows.
void SetPageHeight(PageGrid& page, int height);
// A copy of a page at another size (clamped to 1..1,000 columns and
// 24..9,999 rows): new cells at the right and the bottom are blank, cells
// past the size are dropped, and the view stays within the page; the rest
// (the record, the backgrounds' mode) comes along.
PageGrid ResizedPage(const PageGrid& page, int width, int height);
// Makes a page the given width, in the same way. Nothing here is recorded
// for undo: the canvas size gives the history a whole new page.
void SetPageWidth(PageGrid& page, int width);
// The used (not blank) cells of a page that a smaller size would drop.
size_t UsedCellsOutside(const PageGrid& page, int width, int height);
// Moves the Page's view so that view row 1 shows the given page row (kept
// within the page).
void SetViewTop(int pageRow);
// Moves the Page's view so that view column 1 shows the given page column
// (kept within the page: a page of 80 columns or fewer is seen from column 1).
void SetViewLeft(int pageColumn);
// Whether every cell of rows 1..height is blank.
bool IsBlankPage(const PageGrid& page);
// The last page row a file of the page holds: the highest row 2..height with
// a used cell, or 1. For plain text a used cell is one that is not a space;
// for ANSI and heart code one that is not a blank cell.
uint16_t LastUsedRow(const PageGrid& page, bool plainText);
// The rows a picture file of cells (binary text, XBin) holds of a page: all
// of them, or for a page read from a shorter file, its rows or as far as
// the last used cell, whichever is more.
int RowsToWrite(const PageGrid& page);
// Whether a cell counts as used in that sense (a cell of 24-bit colours of
// its own is used in ANSI and heart code).
bool IsUsedCell(const PageGrid& page, int column, int pageRow, bool plainText);
// The last column of a page row with a used cell (not blank, or of 24-bit
// colours), or 0 for a blank row: past it, shifting the row moves blanks
// onto blanks.
int LastUsedColumn(const PageGrid& page, int pageRow);

}  // namespace tintbox
