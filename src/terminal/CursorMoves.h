// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The cheapest way to take the terminal's cursor from where it is to a cell:
// every usual move (CUP, CHA, VPA, CUF/CUB/CUU/CUD, CR, LF, BS, RI) and the
// pairs of one vertical and one horizontal move (BS and LF repeated for a
// few columns or rows), or writing the cells in
// between again when they already show what they should.
#include <cstdint>
#include <string>
#include <vector>

namespace tintbox {

// Where the terminal's cursor is, as far as the renderer knows.
struct CursorPlace {
  int x = -1;  // zero-based column, -1 unknown
  int y = -1;  // zero-based row, -1 unknown
  // The last column was just written: the cursor waits there to wrap, and
  // terminals differ in what a relative move does from there, so only moves
  // that set the column outright are made from it.
  bool wrapPending = false;

  bool Known() const { return x >= 0 && y >= 0; }
};

enum class VerticalMove { None, LineFeed, ReverseIndex, Down, Up, Row };
enum class HorizontalMove { None, CarriageReturn, Backspace, Forward, Back, Column, Rewrite };

struct CursorMove {
  bool absolute = false;  // CUP, and neither of the parts below
  VerticalMove vertical = VerticalMove::None;
  HorizontalMove horizontal = HorizontalMove::None;
  unsigned bytes = 0;
};

// Rewriting is not possible (the cells between do not show what the pen would write).
constexpr unsigned NoRewrite = 0xFFFF;
// Rewriting more cells than this never beats CUF or CHA.
constexpr int LongestRewrite = 4;

// The cheapest move to (x, y) on a screen of `rows` rows. rewriteBytes is what
// writing the cells from the cursor's column up to x on row y again costs, or
// NoRewrite.
CursorMove PlanCursorMove(const CursorPlace& from, int x, int y, int rows, unsigned rewriteBytes);

// PlanCursorMove's answers for every pair of places on a screen of columns x
// rows, worked out once: the renderer weighs many moves a frame.
class CursorMoveTable {
 public:
  CursorMoveTable(int columns, int rows);
  CursorMove Plan(const CursorPlace& from, int x, int y, unsigned rewriteBytes) const;

 private:
  struct Part {
    uint8_t kind, bytes;  // a VerticalMove or HorizontalMove, and its length
  };
  int columns_, rows_;
  std::vector<Part> vertical_;    // [from row][row]
  std::vector<Part> horizontal_;  // [from column][column], rewriting aside
  std::vector<Part> fromWrap_;    // [column], from a pending wrap
  std::vector<uint8_t> absolute_; // CUP's length, [row][column]
};

// Appends the escape sequences of the move. A rewrite is left to the caller,
// who writes the cells once the vertical part (put out first) has gone out.
void AppendCursorMove(const CursorMove& move, const CursorPlace& from, int x, int y, std::string& out);

// Decimal digits of n, as they go into an escape sequence.
void AppendDecimal(unsigned n, std::string& out);
unsigned DecimalDigits(unsigned n);

}  // namespace tintbox
