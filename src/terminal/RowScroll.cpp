// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/RowScroll.h"

namespace tintbox {

namespace {

constexpr int ScrolledRows = ScreenRows - 1;  // rows 1..24; the status line stays
constexpr uint32_t BlankWord = 0x0720;        // a space in Lightgray on Black
// What a scroll costs in bytes ("\x1b[1;24r\x1b[M\x1b[r" and a colour change),
// counted as cells of about one byte each.
constexpr int ScrollCost = 24;

int Index(int x, int y) { return y * ScreenColumns + x; }

// Cells of the frame's rows first..last that differ from the shown rows
// offset rows away.
int Differing(const std::array<uint32_t, ScreenCells>& shown, const std::array<uint16_t, ScreenCells>& frame,
              int first, int last, int offset) {
  int n = 0;
  for (int y = first; y <= last; ++y)
    for (int x = 0; x < ScreenColumns; ++x) n += shown[Index(x, y + offset)] != frame[Index(x, y)];
  return n;
}

int NotBlank(const std::array<uint16_t, ScreenCells>& frame, int y) {
  int n = 0;
  for (int x = 0; x < ScreenColumns; ++x) n += frame[Index(x, y)] != BlankWord;
  return n;
}

}  // namespace

RowScroll FindRowScroll(const std::array<uint32_t, ScreenCells>& shown, const std::array<uint16_t, ScreenCells>& frame,
                        int& cells) {
  const int last = ScrolledRows - 1;
  const int still = Differing(shown, frame, 0, last, 0);
  cells = still;
  if (still <= ScrollCost) return RowScroll::None;
  const int up = Differing(shown, frame, 0, last - 1, 1) + NotBlank(frame, last);
  const int down = Differing(shown, frame, 1, last, -1) + NotBlank(frame, 0);
  const int best = up <= down ? up : down;
  if (best + ScrollCost >= still) return RowScroll::None;
  cells = best + ScrollCost;
  return up <= down ? RowScroll::Up : RowScroll::Down;
}

void AppendRowScroll(RowScroll scroll, std::string& out) {
  if (scroll == RowScroll::None) return;
  // Setting the region puts the cursor at the top left, inside it: deleting
  // the top line pulls the rest up, inserting one pushes them down. Both are
  // known to every terminal, the Linux console included.
  out += "\x1b[1;" + std::to_string(ScrolledRows) + "r";
  out += scroll == RowScroll::Up ? "\x1b[M" : "\x1b[L";
  out += "\x1b[r";
}

void ScrollShownRows(RowScroll scroll, std::array<uint32_t, ScreenCells>& shown) {
  if (scroll == RowScroll::None) return;
  const int last = ScrolledRows - 1;
  if (scroll == RowScroll::Up) {
    for (int y = 0; y < last; ++y)
      for (int x = 0; x < ScreenColumns; ++x) shown[Index(x, y)] = shown[Index(x, y + 1)];
  } else {
    for (int y = last; y > 0; --y)
      for (int x = 0; x < ScreenColumns; ++x) shown[Index(x, y)] = shown[Index(x, y - 1)];
  }
  const int fresh = scroll == RowScroll::Up ? last : 0;
  for (int x = 0; x < ScreenColumns; ++x) shown[Index(x, fresh)] = BlankWord;
}

}  // namespace tintbox
