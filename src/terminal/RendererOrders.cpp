// SPDX-License-Identifier: GPL-2.0-or-later
// The renderer's write orders: the changed cells in reading order, or run
// by run, nearest first; and taking back a trial order's writes.
#include <algorithm>

#include "console/Colors.h"
#include "terminal/Renderer.h"

namespace tintbox {
// The terminal's cursor and pen as they were, and the cells written since.
void Renderer::Undo(const Pen& before) {
  for (size_t k = undo_.size(); k-- > 0;) {
    shown_[undo_[k].cell] = undo_[k].shown;
    pending_[undo_[k].cell] = undo_[k].pending;
  }
  undo_.clear();
  cursor_ = before.cursor;
  attr_ = before.attr;
  cursorVisible_ = before.cursorVisible;
  cursorStyle_ = before.cursorStyle;
}

// The cells in reading order, each colour change made where the next cell needs it.
void Renderer::WriteInReadingOrder(std::string& out) {
  for (const Run& run : runs_)
    for (int i = run.first; i <= run.last; ++i) {
      if (!pending_[i]) continue;
      MoveTo(i % ScreenColumns, i / ScreenColumns, out);
      if (pending_[i]) WriteCell(i, out);  // a rewrite on the way may have written it
    }
}

// The reading order's own pen and cursor, step by step from the frame's
// start (the cursor and pen given; every cell of runsTried_ left to write),
// with no cells written: each cell's glyph and colour change as the reading
// order makes them, and each move (the last to the cursor's place) at its
// cheapest with the cells it would write again as cheap as their glyphs,
// whatever their colours.
unsigned Renderer::ReadingOrderFloor(CursorPlace cursor, int pen) {
  auto moveFloor = [&](int x, int y) -> unsigned {
    const bool relative = cursor.Known() && !cursor.wrapPending;
    if (relative && x == cursor.x && y == cursor.y) return 0;
    unsigned rewrite = NoRewrite;
    if (relative && x > cursor.x && x - cursor.x <= LongestRewrite) {
      // (after a vertical move, along the row moved to)
      rewrite = 0;
      for (int column = cursor.x; column < x; ++column)
        rewrite += glyphBytes_[wanted_[static_cast<size_t>(y * ScreenColumns + column)] & 0xFF];
    }
    return moves_.Plan(cursor, x, y, rewrite).bytes;
  };
  unsigned bytes = 0;
  for (const Run& run : runsTried_)
    for (int i = run.first; i <= run.last; ++i) {
      const int x = i % ScreenColumns, y = i / ScreenColumns;
      bytes += moveFloor(x, y);
      const uint16_t word = wanted_[static_cast<size_t>(i)];
      if (!PenFits(word, i == cursorCell_, pen)) {
        const uint8_t to = PenFor(i, pen);
        bytes += ChangeBytes(pen, to);
        pen = to;
      }
      bytes += glyphBytes_[word & 0xFF];
      cursor = x + 1 < ScreenColumns ? CursorPlace{x + 1, y, false} : CursorPlace{x, y, true};
    }
  if (cursorCell_ >= 0) bytes += moveFloor(cursorCell_ % ScreenColumns, cursorCell_ / ScreenColumns);
  return bytes;
}

// The runs of changed cells one after the other, each time the one that is
// cheapest to start from where the last left the cursor and the pen: of
// the runs in reading order from the cursor on and just before it, and of
// those the pen already writes, the nearest ones. Looking at a few runs a
// step keeps a frame of any size linear; the rest lie farther off and cost
// a full move or a colour change that one of these costs too. True when it
// took them in reading order (each time the first run left), and so wrote
// what reading order would.
bool Renderer::WriteNearestFirst(std::string& out) {
  const int n = static_cast<int>(runs_.size());
  if (n == 0) return true;
  const int end = n;  // past the last run
  // The runs left, in reading order and by key. Every run on the lists has
  // cells left to write: a run leaves them once written, or once a move that
  // wrote cells again wrote the last of its own.
  // The lists by key start empty (keyHead_ and keyTail_ are -1 between
  // frames): only the keys of this frame's runs are set, and cleared after.
  links_.resize(static_cast<size_t>(n));
  for (int r = 0; r < n; ++r) {
    RunLinks& l = links_[static_cast<size_t>(r)];
    l.prev = r - 1;
    l.next = r + 1;
    const auto key = static_cast<size_t>(KeyOf(runs_[static_cast<size_t>(r)]));
    l.key = static_cast<int>(key);
    l.keyPrev = keyTail_[key];
    l.keyNext = end;
    if (l.keyPrev < 0)
      keyHead_[key] = r;
    else
      links_[static_cast<size_t>(l.keyPrev)].keyNext = r;
    keyTail_[key] = r;
  }
  // The first run that ends at or after a cell (the runs' ends stay as they
  // are): of many runs from a table of each cell from the first run's start
  // to the last run's end, of a few by a search.
  const bool table = n >= RunTableFrom;
  if (table)
    for (int r = 0, cell = runs_.front().first; r < n; ++r)
      for (; cell <= runs_[static_cast<size_t>(r)].last; ++cell) runAt_[static_cast<size_t>(cell)] = r;
  auto runFrom = [&](int cell) {
    if (cell <= runs_.front().first) return 0;
    if (cell > runs_.back().last) return end;
    if (table) return runAt_[static_cast<size_t>(cell)];
    return static_cast<int>(std::lower_bound(runs_.begin(), runs_.end(), cell,
                                             [](const Run& run, int at) { return run.last < at; }) -
                            runs_.begin());
  };
  // For each run, one at or before the first run left from it on: itself
  // while it is left (found with the ways shortened as they are walked).
  leftFrom_.resize(static_cast<size_t>(n) + 1);
  for (int r = 0; r <= n; ++r) leftFrom_[static_cast<size_t>(r)] = r;
  auto firstLeftFrom = [&](int r) {
    int left = r;
    while (leftFrom_[static_cast<size_t>(left)] != left) left = leftFrom_[static_cast<size_t>(left)];
    while (r != left) {
      const int on = leftFrom_[static_cast<size_t>(r)];
      leftFrom_[static_cast<size_t>(r)] = left;
      r = on;
    }
    return left;
  };
  int first = 0;  // the first run left
  auto remove = [&](int r) {
    leftFrom_[static_cast<size_t>(r)] = r + 1;
    RunLinks& l = links_[static_cast<size_t>(r)];
    if (l.prev >= 0) links_[static_cast<size_t>(l.prev)].next = l.next;
    if (l.next < end) links_[static_cast<size_t>(l.next)].prev = l.prev;
    if (first == r) first = l.next;
    const int key = l.key;
    if (l.keyPrev >= 0) links_[static_cast<size_t>(l.keyPrev)].keyNext = l.keyNext;
    if (l.keyNext < end) links_[static_cast<size_t>(l.keyNext)].keyPrev = l.keyPrev;
    if (keyHead_[static_cast<size_t>(key)] == r) keyHead_[static_cast<size_t>(key)] = l.keyNext;
  };
  // A move wrote cells of row y again from column fromX up to x: the runs
  // they were left in start later, or leave the lists.
  auto rewritten = [&](int fromX, int x, int y) {
    for (int cell = y * ScreenColumns + fromX; cell < y * ScreenColumns + x; ++cell) {
      const int r = runFrom(cell);
      if (r >= end || leftFrom_[static_cast<size_t>(r)] != r) continue;
      Run& run = runs_[static_cast<size_t>(r)];
      while (run.first <= run.last && !pending_[static_cast<size_t>(run.first)]) ++run.first;
      if (run.first > run.last) remove(r);
    }
  };
  auto in = [&](int r) { return r >= 0 && r < end ? r : -1; };
  // The first run at or after the cursor.
  int after = 0;
  if (cursor_.Known()) {
    const int here = cursor_.wrapPending ? (cursor_.y + 1) * ScreenColumns : cursor_.y * ScreenColumns + cursor_.x;
    after = static_cast<int>(std::lower_bound(runs_.begin(), runs_.end(), here,
                                              [](const Run& run, int at) { return run.first < at; }) -
                             runs_.begin());
  }
  // Each run is weighed once a step: a second look costs what the first did.
  seen_.assign(static_cast<size_t>(n), -1);
  int lastKey = -1, lastKeyNext = end;  // the key of the run written last, and the next run of it
  bool inReadingOrder = true;
  for (int left = n; left > 0;) {
    int best = -1;
    unsigned bestBytes = ~0u;
    int here = cursor_.Known() && !cursor_.wrapPending ? cursor_.y * ScreenColumns + cursor_.x : -1;
    auto consider = [&](int r) {
      if (r < 0 || bestBytes == 0 || seen_[static_cast<size_t>(r)] == left) return;
      seen_[static_cast<size_t>(r)] = left;
      const Run& run = runs_[static_cast<size_t>(r)];
      unsigned bytes = ColourBytes(run.first);
      if (bytes + (run.first == here ? 0 : 1) >= bestBytes) return;
      bytes += PlanMoveTo(run.first % ScreenColumns, run.first / ScreenColumns).bytes;
      if (bytes < bestBytes) {
        bestBytes = bytes;
        best = r;
      }
    };
    // Along the reading order from the cursor, and the run just before it.
    int next = in(after < end ? firstLeftFrom(after) : end);
    if (next < 0) next = in(first);  // nothing after the cursor: from the top
    int along = next;
    for (int k = 0; k < AlongRuns && along >= 0; ++k) {
      consider(along);
      along = in(links_[static_cast<size_t>(along)].next);
    }
    if (next >= 0) consider(in(links_[static_cast<size_t>(next)].prev));
    // Just above and below the cursor, and the next row's start: a line
    // feed, a reverse index or a carriage return away.
    if (here >= 0) {
      for (int at : {here + ScreenColumns - 2, here - ScreenColumns - 2, (here / ScreenColumns + 1) * ScreenColumns}) {
        if (at < 0 || at >= ScreenCells) continue;
        for (int k = 0, v = in(firstLeftFrom(runFrom(at))); k < NearRuns && v >= 0;
             ++k, v = in(links_[static_cast<size_t>(v)].next))
          consider(v);
      }
    }
    // The nearest runs the pen writes as it is.
    if (attr_ >= 0) {
      for (int key : {attr_, BlankKeyBase + ((attr_ & BackBits()) >> 4)}) {
        int same = lastKey == key ? in(lastKeyNext) : -1;
        if (same < 0) {
          for (int r = next, k = 0; r >= 0 && k < SamePenSearch; ++k, r = in(links_[static_cast<size_t>(r)].next))
            if (links_[static_cast<size_t>(r)].key == key) {
              same = r;
              break;
            }
        }
        if (same < 0) same = in(keyHead_[static_cast<size_t>(key)]);
        if (same < 0) continue;
        consider(same);
        consider(in(links_[static_cast<size_t>(same)].keyPrev));
        consider(in(links_[static_cast<size_t>(same)].keyNext));
      }
    }
    if (best < 0) break;  // the rest was written on the way
    inReadingOrder = inReadingOrder && best == first;
    Run& run = runs_[static_cast<size_t>(best)];
    for (int i = run.first; i <= run.last; ++i) {
      if (!pending_[i]) continue;
      const CursorPlace from = cursor_;
      if (MoveTo(i % ScreenColumns, i / ScreenColumns, out)) rewritten(from.x, i % ScreenColumns, i / ScreenColumns);
      WriteCell(i, out);
    }
    after = links_[static_cast<size_t>(best)].next;
    lastKey = links_[static_cast<size_t>(best)].key;
    lastKeyNext = links_[static_cast<size_t>(best)].keyNext;
    remove(best);
    --left;
  }
  for (const Run& run : runs_) {
    keyHead_[static_cast<size_t>(KeyOf(run))] = -1;
    keyTail_[static_cast<size_t>(KeyOf(run))] = -1;
  }
  return inReadingOrder;
}

}  // namespace tintbox
