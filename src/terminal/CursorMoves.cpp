// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/CursorMoves.h"

namespace tintbox {

unsigned DecimalDigits(unsigned n) {
  unsigned k = 1;
  while (n >= 10) {
    n /= 10;
    ++k;
  }
  return k;
}

void AppendDecimal(unsigned n, std::string& out) {
  char digits[10];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (k > 0) out += digits[--k];
}

namespace {

constexpr unsigned Impossible = 0xFFFF;

// ESC [ n X, where a parameter of 1 can be left out.
unsigned CountedSequenceBytes(unsigned n) { return n == 1 ? 3 : 3 + DecimalDigits(n); }

unsigned CupBytes(int x, int y) {
  if (x == 0) return y == 0 ? 3 : 3 + DecimalDigits(static_cast<unsigned>(y + 1));
  return 4 + DecimalDigits(static_cast<unsigned>(y + 1)) + DecimalDigits(static_cast<unsigned>(x + 1));
}

unsigned VerticalBytes(VerticalMove move, const CursorPlace& from, int y) {
  unsigned rows = static_cast<unsigned>(y > from.y ? y - from.y : from.y - y);
  switch (move) {
    case VerticalMove::None:
      return y == from.y ? 0 : Impossible;
    case VerticalMove::LineFeed:  // one LF for each row: shorter than CUD up to three
      return y > from.y && rows <= 3 ? rows : Impossible;
    case VerticalMove::ReverseIndex:
      return y == from.y - 1 ? 2 : Impossible;
    case VerticalMove::Down:
      return y > from.y ? CountedSequenceBytes(rows) : Impossible;
    case VerticalMove::Up:
      return y < from.y ? CountedSequenceBytes(rows) : Impossible;
    case VerticalMove::Row:
      return CountedSequenceBytes(static_cast<unsigned>(y + 1));
  }
  return Impossible;
}

unsigned HorizontalBytes(HorizontalMove move, const CursorPlace& from, int x, unsigned rewriteBytes) {
  bool relative = !from.wrapPending;  // from a pending wrap only the column may be set outright
  unsigned columns = static_cast<unsigned>(x > from.x ? x - from.x : from.x - x);
  switch (move) {
    case HorizontalMove::None:
      return x == from.x && relative ? 0 : Impossible;
    case HorizontalMove::CarriageReturn:
      return x == 0 ? 1 : Impossible;
    case HorizontalMove::Backspace:  // one BS for each column: shorter than CUB up to three
      return x < from.x && relative && columns <= 3 ? columns : Impossible;
    case HorizontalMove::Forward:
      return x > from.x && relative ? CountedSequenceBytes(columns) : Impossible;
    case HorizontalMove::Back:
      return x < from.x && relative ? CountedSequenceBytes(columns) : Impossible;
    case HorizontalMove::Column:
      return CountedSequenceBytes(static_cast<unsigned>(x + 1));
    case HorizontalMove::Rewrite:
      return x > from.x && relative ? rewriteBytes : Impossible;
  }
  return Impossible;
}

constexpr VerticalMove VerticalMoves[] = {VerticalMove::None, VerticalMove::LineFeed, VerticalMove::ReverseIndex,
                                          VerticalMove::Down, VerticalMove::Up,       VerticalMove::Row};
constexpr HorizontalMove HorizontalMoves[] = {HorizontalMove::None,   HorizontalMove::CarriageReturn,
                                              HorizontalMove::Backspace, HorizontalMove::Forward,
                                              HorizontalMove::Back,   HorizontalMove::Column,
                                              HorizontalMove::Rewrite};

void AppendCounted(unsigned n, char final, std::string& out) {
  out += "\x1b[";
  if (n != 1) AppendDecimal(n, out);
  out += final;
}

void AppendVertical(VerticalMove move, const CursorPlace& from, int y, std::string& out) {
  unsigned rows = static_cast<unsigned>(y > from.y ? y - from.y : from.y - y);
  switch (move) {
    case VerticalMove::None:
      return;
    case VerticalMove::LineFeed:
      out.append(rows, '\n');  // raw output: the column stays
      return;
    case VerticalMove::ReverseIndex:
      out += "\x1bM";
      return;
    case VerticalMove::Down:
      return AppendCounted(rows, 'B', out);
    case VerticalMove::Up:
      return AppendCounted(rows, 'A', out);
    case VerticalMove::Row:
      return AppendCounted(static_cast<unsigned>(y + 1), 'd', out);
  }
}

void AppendHorizontal(HorizontalMove move, const CursorPlace& from, int x, std::string& out) {
  unsigned columns = static_cast<unsigned>(x > from.x ? x - from.x : from.x - x);
  switch (move) {
    case HorizontalMove::None:
    case HorizontalMove::Rewrite:
      return;
    case HorizontalMove::CarriageReturn:
      out += '\r';
      return;
    case HorizontalMove::Backspace:
      out.append(columns, '\b');
      return;
    case HorizontalMove::Forward:
      return AppendCounted(columns, 'C', out);
    case HorizontalMove::Back:
      return AppendCounted(columns, 'D', out);
    case HorizontalMove::Column:
      return AppendCounted(static_cast<unsigned>(x + 1), 'G', out);
  }
}

}  // namespace

namespace {

// The cheapest vertical part from row from.y to y, and the cheapest
// horizontal part from column from.x to x (the two do not constrain each other).
void CheapestVertical(const CursorPlace& from, int y, int rows, VerticalMove& v, unsigned& vertical) {
  vertical = Impossible;
  v = VerticalMove::None;
  for (VerticalMove candidate : VerticalMoves) {
    // A line feed on the last row, or a reverse index on the first, would scroll.
    if (candidate == VerticalMove::LineFeed && from.y + 1 >= rows) continue;
    if (candidate == VerticalMove::ReverseIndex && from.y == 0) continue;
    unsigned bytes = VerticalBytes(candidate, from, y);
    if (bytes < vertical) vertical = bytes, v = candidate;
  }
}

void CheapestHorizontal(const CursorPlace& from, int x, unsigned rewriteBytes, HorizontalMove& h,
                        unsigned& horizontal) {
  horizontal = Impossible;
  h = HorizontalMove::None;
  for (HorizontalMove candidate : HorizontalMoves) {
    unsigned bytes = HorizontalBytes(candidate, from, x, rewriteBytes);
    if (bytes < horizontal) horizontal = bytes, h = candidate;
  }
}

}  // namespace

CursorMove PlanCursorMove(const CursorPlace& from, int x, int y, int rows, unsigned rewriteBytes) {
  CursorMove best;
  best.absolute = true;
  best.bytes = CupBytes(x, y);
  if (!from.Known()) return best;
  unsigned vertical, horizontal;
  VerticalMove v;
  HorizontalMove h;
  CheapestVertical(from, y, rows, v, vertical);
  CheapestHorizontal(from, x, rewriteBytes, h, horizontal);
  if (vertical + horizontal < best.bytes) best = CursorMove{false, v, h, vertical + horizontal};
  return best;
}

CursorMoveTable::CursorMoveTable(int columns, int rows) : columns_(columns), rows_(rows) {
  auto part = [](auto move, unsigned bytes) { return Part{static_cast<uint8_t>(move), static_cast<uint8_t>(bytes)}; };
  vertical_.resize(static_cast<size_t>(rows * rows));
  horizontal_.resize(static_cast<size_t>(columns * columns));
  fromWrap_.resize(static_cast<size_t>(columns));
  absolute_.resize(static_cast<size_t>(columns * rows));
  for (int fromY = 0; fromY < rows; ++fromY)
    for (int y = 0; y < rows; ++y) {
      VerticalMove v;
      unsigned bytes;
      CheapestVertical(CursorPlace{0, fromY, false}, y, rows, v, bytes);
      vertical_[static_cast<size_t>(fromY * rows + y)] = part(v, bytes);
    }
  for (int x = 0; x < columns; ++x) {
    HorizontalMove h;
    unsigned bytes;
    for (int fromX = 0; fromX < columns; ++fromX) {
      CheapestHorizontal(CursorPlace{fromX, 0, false}, x, NoRewrite, h, bytes);
      horizontal_[static_cast<size_t>(fromX * columns + x)] = part(h, bytes);
    }
    CheapestHorizontal(CursorPlace{columns - 1, 0, true}, x, NoRewrite, h, bytes);
    fromWrap_[static_cast<size_t>(x)] = part(h, bytes);
    for (int y = 0; y < rows; ++y) absolute_[static_cast<size_t>(y * columns + x)] = static_cast<uint8_t>(CupBytes(x, y));
  }
}

CursorMove CursorMoveTable::Plan(const CursorPlace& from, int x, int y, unsigned rewriteBytes) const {
  CursorMove best;
  best.absolute = true;
  best.bytes = absolute_[static_cast<size_t>(y * columns_ + x)];
  if (!from.Known()) return best;
  const Part v = vertical_[static_cast<size_t>(from.y * rows_ + y)];
  Part h = from.wrapPending ? fromWrap_[static_cast<size_t>(x)] : horizontal_[static_cast<size_t>(from.x * columns_ + x)];
  // Writing the cells between again comes last among the horizontal moves:
  // it is taken only when it is shorter than all the others.
  if (!from.wrapPending && x > from.x && rewriteBytes < h.bytes)
    h = Part{static_cast<uint8_t>(HorizontalMove::Rewrite), static_cast<uint8_t>(rewriteBytes)};
  const unsigned bytes = unsigned{v.bytes} + h.bytes;
  if (bytes < best.bytes)
    best = CursorMove{false, static_cast<VerticalMove>(v.kind), static_cast<HorizontalMove>(h.kind), bytes};
  return best;
}

void AppendCursorMove(const CursorMove& move, const CursorPlace& from, int x, int y, std::string& out) {
  if (move.absolute) {
    out += "\x1b[";
    if (x > 0 || y > 0) AppendDecimal(static_cast<unsigned>(y + 1), out);
    if (x > 0) {
      out += ';';
      AppendDecimal(static_cast<unsigned>(x + 1), out);
    }
    out += 'H';
    return;
  }
  // From a pending wrap the column is set first (only CR or CHA are planned
  // then), so that the vertical move starts from a column every terminal agrees on.
  if (from.wrapPending) {
    AppendHorizontal(move.horizontal, from, x, out);
    AppendVertical(move.vertical, from, y, out);
  } else {
    AppendVertical(move.vertical, from, y, out);
    AppendHorizontal(move.horizontal, from, x, out);
  }
}

}  // namespace tintbox
