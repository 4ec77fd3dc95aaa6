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

// The runs of changed cells one after the other, each time the one that is
// cheapest to start from where the last left the cursor and the pen: of
// the runs in reading order from the cursor on and just before it, and of
// those the pen already writes, the nearest ones. Looking at a few runs a
// step keeps a frame of any size linear; the rest lie farther off and cost
// a full move or a colour change that one of these costs too. True when it
// wrote them in reading order: each time the first run that had cells left.
bool Renderer::WriteNearestFirst(std::string& out) {
  const int n = static_cast<int>(runs_.size());
  if (n == 0) return true;
  const int end = n;  // past the last run
  links_.resize(static_cast<size_t>(n));
  consideredIn_.assign(static_cast<size_t>(n), -1);
  // The lists by key start empty (keyHead_ and keyTail_ are -1 between
  // frames), so only the keys of this frame's runs are touched.
  for (int r = 0; r < n; ++r) {
    RunLinks& l = links_[static_cast<size_t>(r)];
    l.prev = r - 1;
    l.next = r + 1;
    const auto key = static_cast<size_t>(KeyOf(runs_[static_cast<size_t>(r)]));
    l.keyPrev = keyTail_[key];
    l.keyNext = end;
    if (l.keyPrev < 0)
      keyHead_[key] = r;
    else
      links_[static_cast<size_t>(l.keyPrev)].keyNext = r;
    keyTail_[key] = r;
  }
  const bool inReadingOrder = WriteRunsNearestFirst(out);
  for (const Run& run : runs_) {
    keyHead_[static_cast<size_t>(KeyOf(run))] = -1;
    keyTail_[static_cast<size_t>(KeyOf(run))] = -1;
  }
  return inReadingOrder;
}

bool Renderer::WriteRunsNearestFirst(std::string& out) {
  const int n = static_cast<int>(runs_.size());
  const int end = n;
  int first = 0;  // the first run left
  auto remove = [&](int r) {
    RunLinks& l = links_[static_cast<size_t>(r)];
    if (l.prev >= 0) links_[static_cast<size_t>(l.prev)].next = l.next;
    if (l.next < end) links_[static_cast<size_t>(l.next)].prev = l.prev;
    if (first == r) first = l.next;
    const int key = KeyOf(runs_[static_cast<size_t>(r)]);
    if (l.keyPrev >= 0) links_[static_cast<size_t>(l.keyPrev)].keyNext = l.keyNext;
    if (l.keyNext < end) links_[static_cast<size_t>(l.keyNext)].keyPrev = l.keyPrev;
    if (keyHead_[static_cast<size_t>(key)] == r) keyHead_[static_cast<size_t>(key)] = l.keyNext;
  };
  // The run itself when cells of it are left to write, else (a move that
  // wrote cells again passed over it) the next such along the list.
  auto live = [&](int r, bool byKey, bool forward) {
    while (r >= 0 && r < end) {
      Run& run = runs_[static_cast<size_t>(r)];
      while (run.first <= run.last && !pending_[run.first]) ++run.first;
      if (run.first <= run.last) return r;
      const RunLinks& l = links_[static_cast<size_t>(r)];
      const int next = forward ? (byKey ? l.keyNext : l.next) : (byKey ? l.keyPrev : l.prev);
      remove(r);
      r = next;
    }
    return -1;
  };
  // The first run at or after the cursor.
  int after = 0;
  if (cursor_.Known()) {
    const int here = cursor_.wrapPending ? (cursor_.y + 1) * ScreenColumns : cursor_.y * ScreenColumns + cursor_.x;
    after = static_cast<int>(std::lower_bound(runs_.begin(), runs_.end(), here,
                                              [](const Run& run, int at) { return run.first < at; }) -
                             runs_.begin());
  }
  int lastWritten = -1;
  // The first run in reading order that may have cells left, while the
  // runs were taken in that order.
  bool inReadingOrder = true;
  int firstLeft = 0;
  for (int left = n, step = 0; left > 0; ++step) {
    int best = -1;
    unsigned bestBytes = ~0u;
    int here = cursor_.Known() && !cursor_.wrapPending ? cursor_.y * ScreenColumns + cursor_.x : -1;
    // A run costs the same each time it is looked at in a step: once is enough.
    auto consider = [&](int r) {
      if (r < 0 || r == best || bestBytes == 0) return;
      if (consideredIn_[static_cast<size_t>(r)] == step) return;
      consideredIn_[static_cast<size_t>(r)] = step;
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
    int next = live(after < end ? after : -1, false, true);
    if (next < 0) next = live(first, false, true);  // nothing after the cursor: from the top
    int along = next;
    for (int k = 0; k < AlongRuns && along >= 0; ++k) {
      consider(along);
      along = live(links_[static_cast<size_t>(along)].next, false, true);
    }
    if (next >= 0) consider(live(links_[static_cast<size_t>(next)].prev, false, false));
    // Just above and below the cursor, and the next row's start: a line
    // feed, a reverse index or a carriage return away.
    if (here >= 0) {
      for (int at : {here + ScreenColumns - 2, here - ScreenColumns - 2, (here / ScreenColumns + 1) * ScreenColumns}) {
        if (at < 0 || at >= ScreenCells) continue;
        const int r = live(static_cast<int>(std::lower_bound(runs_.begin(), runs_.end(), at,
                                                              [](const Run& run, int i) { return run.last < i; }) -
                                             runs_.begin()),
                           false, true);
        for (int k = 0, v = r; k < NearRuns && v >= 0; ++k, v = live(links_[static_cast<size_t>(v)].next, false, true))
          consider(v);
      }
    }
    // The nearest runs the pen writes as it is.
    if (attr_ >= 0) {
      for (int key : {attr_, BlankKeyBase + ((attr_ & BackBits()) >> 4)}) {
        int same = -1;
        if (lastWritten >= 0 && KeyOf(runs_[static_cast<size_t>(lastWritten)]) == key)
          same = live(links_[static_cast<size_t>(lastWritten)].keyNext, true, true);
        if (same < 0) {
          for (int r = next, k = 0; r >= 0 && k < SamePenSearch; ++k, r = live(links_[static_cast<size_t>(r)].next, false, true))
            if (KeyOf(runs_[static_cast<size_t>(r)]) == key) {
              same = r;
              break;
            }
        }
        if (same < 0) same = live(keyHead_[static_cast<size_t>(key)], true, true);
        if (same < 0) continue;
        consider(same);
        consider(live(links_[static_cast<size_t>(same)].keyPrev, true, false));
        consider(live(links_[static_cast<size_t>(same)].keyNext, true, true));
      }
    }
    if (best < 0) return inReadingOrder;  // the rest was written on the way
    if (inReadingOrder) {
      while (firstLeft < n && !HasCellsLeft(runs_[static_cast<size_t>(firstLeft)])) ++firstLeft;
      inReadingOrder = best == firstLeft;
    }
    Run& run = runs_[static_cast<size_t>(best)];
    for (int i = run.first; i <= run.last; ++i) {
      if (!pending_[i]) continue;
      MoveTo(i % ScreenColumns, i / ScreenColumns, out);
      WriteCell(i, out);
    }
    after = links_[static_cast<size_t>(best)].next;
    lastWritten = best;
    remove(best);
    --left;
  }
  return inReadingOrder;
}

bool Renderer::HasCellsLeft(const Run& run) const {
  for (int i = run.first; i <= run.last; ++i)
    if (pending_[i]) return true;
  return false;
}

}  // namespace tintbox
