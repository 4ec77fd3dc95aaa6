// SPDX-License-Identifier: GPL-2.0-or-later
#include "FewestBytes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "console/Cp437.h"
#include "console/Colors.h"

namespace tintbox::bench {

namespace {

constexpr size_t Never = std::numeric_limits<size_t>::max() / 4;
constexpr int LastRow = ScreenRows - 1;

size_t Digits(unsigned n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

size_t GlyphBytes(uint8_t code) {
  char32_t ch = Cp437Glyphs[code];
  return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

bool IsBlank(uint8_t code) { return Cp437Glyphs[code] == U' '; }

int Fore(uint32_t word) { return word >> 8 & 0x0F; }
int Back(uint32_t word) { return word >> 12 & 0x07; }
int Blink(uint32_t word) { return word >> 15 & 1; }

// ESC [ n final, where n = 1 may be left out.
size_t Counted(unsigned n) { return n == 1 ? 3 : 3 + Digits(n); }

size_t CupBytes(int x, int y) {
  if (x == 0 && y == 0) return 3;                                 // ESC [ H
  if (x == 0) return 3 + Digits(static_cast<unsigned>(y + 1));    // ESC [ r H
  return 4 + Digits(static_cast<unsigned>(y + 1)) + Digits(static_cast<unsigned>(x + 1));
}

// Vertical moves only, the column kept: LF, RI, CUD, CUU, VPA.
size_t VerticalBytes(int fromY, int toY) {
  if (fromY == toY) return 0;
  size_t best = Counted(static_cast<unsigned>(toY + 1));  // VPA
  best = std::min(best, Counted(static_cast<unsigned>(std::abs(toY - fromY))));
  if (toY > fromY) best = std::min<size_t>(best, static_cast<size_t>(toY - fromY));  // LF, repeated: never from the last row
  if (toY == fromY - 1 && fromY > 0) best = std::min<size_t>(best, 2);  // RI, never on the top row
  return best;
}

}  // namespace

struct FewestBytes::Piece {
  int y, x0, x1;    // cells x0..x1 of row y
  int back;         // 0..7
  int fore, blink;  // -1 when free (blanks only)
  size_t glyphs;    // UTF-8 bytes of its cells
};

FewestBytes::FewestBytes(bool trueColor) : trueColor_(trueColor) { Forget(); }

void FewestBytes::Forget() {
  shown_.fill(Unknown);
  known_ = false;
  pen_ = Pen{};
  place_ = Place{};
  visible_ = style_ = -1;
}

size_t FewestBytes::ColourBytes(const Pen& from, const Piece& to, Pen& after) const {
  auto colour = [&](int c) -> size_t {
    if (!trueColor_) return 2;  // 3x, 9x, 4x
    const RgbColor& rgb = VgaPalette[static_cast<size_t>(c)];
    return 5 + Digits(rgb.red) + 1 + Digits(rgb.green) + 1 + Digits(rgb.blue);
  };
  bool back = to.back != from.back;
  bool fore = to.fore >= 0 && to.fore != from.fore;
  bool blink = to.blink >= 0 && to.blink != from.blink;
  // Only what differs.
  size_t parts = 0, length = 0;
  if (blink) ++parts, length += to.blink ? 1 : 2;  // 5 or 25
  if (fore) ++parts, length += colour(to.fore);
  if (back) ++parts, length += colour(to.back);
  size_t changes = parts == 0 ? 0 : 2 + length + parts - 1 + 1;
  // Or everything off first (0), then what the piece needs; a free
  // foreground is then the terminal's own, which counts as unknown.
  size_t reset = 2 + 1 + 1 + colour(to.back) + 1;
  if (to.fore >= 0) reset += 1 + colour(to.fore);
  if (to.blink == 1) reset += 2;
  after = from;
  after.back = to.back;
  if (reset < changes) {
    after.fore = to.fore;
    after.blink = to.blink == 1 ? 1 : 0;
    return reset;
  }
  if (to.fore >= 0) after.fore = to.fore;
  if (to.blink >= 0) after.blink = to.blink;
  return changes;
}

// Moving right along the row by writing again the unchanged cells from the
// cursor up to x: each must come out of the pen as it is.
size_t FewestBytes::RewriteBytes(const Place& from, int x, const Pen& pen) const {
  if (x <= from.x || x - from.x > 5) return Never;
  size_t bytes = 0;
  for (int c = from.x; c < x; ++c) {
    int i = from.y * ScreenColumns + c;
    uint16_t w = wanted_[i];
    bool unchanged = shown_[i] == w || (IsBlank(w & 0xFF) && i != cursorCell_ && shown_[i] != Unknown &&
                                        IsBlank(shown_[i] & 0xFF) && Back(shown_[i]) == Back(w));
    if (!unchanged || pen.back != Back(w)) return Never;
    if ((!IsBlank(w & 0xFF) || i == cursorCell_) && (pen.fore != Fore(w) || pen.blink != Blink(w))) return Never;
    bytes += GlyphBytes(w & 0xFF);
  }
  return bytes;
}

size_t FewestBytes::MoveBytes(const Place& from, int x, int y, const Pen& pen) const {
  if (from.x < 0 || from.y < 0) return CupBytes(x, y);
  if (!from.wrapPending && from.x == x && from.y == y) return 0;
  size_t best = CupBytes(x, y);
  auto horizontal = [&](const Place& at) -> size_t {
    if (at.x == x) return 0;
    size_t h = Counted(static_cast<unsigned>(x + 1));  // CHA
    if (x == 0) h = 1;                                  // CR
    h = std::min(h, Counted(static_cast<unsigned>(std::abs(x - at.x))));  // CUF, CUB
    if (x < at.x) h = std::min<size_t>(h, static_cast<size_t>(at.x - x));  // BS, repeated
    return std::min(h, RewriteBytes(at, x, pen));
  };
  if (from.wrapPending) {
    // The column is set outright first: CHA to it, or CR and then along the row.
    best = std::min(best, Counted(static_cast<unsigned>(x + 1)) + VerticalBytes(from.y, y));
    Place start{0, y, false};
    best = std::min(best, 1 + VerticalBytes(from.y, y) + horizontal(start));
    return best;
  }
  Place below{from.x, y, false};
  Place along{x, from.y, false};
  best = std::min(best, VerticalBytes(from.y, y) + horizontal(below));  // down or up, then along
  best = std::min(best, horizontal(from) + VerticalBytes(along.y, y));  // along, then down or up
  return best;
}

size_t FewestBytes::CursorBytes(const ScreenImage& screen) {
  size_t bytes = 0;
  if ((screen.cursorShape & 0x2000) != 0) {
    if (visible_ != 0) bytes += 6;  // ESC [ ? 2 5 l
    visible_ = 0;
    return bytes;
  }
  if (style_ != screen.cursorShape) bytes += 5;  // ESC [ n SP q
  style_ = screen.cursorShape;
  // The move to its place is counted with the frame's cells.
  place_ = Place{std::min<int>(screen.cursorX, ScreenColumns - 1), std::min<int>(screen.cursorY, LastRow), false};
  if (visible_ != 1) bytes += 6;  // ESC [ ? 2 5 h
  visible_ = 1;
  return bytes;
}

size_t FewestBytes::Frame(const ScreenImage& screen) {
  size_t bytes = 0;
  if (!known_) {
    // Nothing is known: set the colours, clear, and the terminal shows blanks.
    Piece grey{0, 0, 0, 0, 7, 0, 0};
    bytes += ColourBytes(Pen{}, grey, pen_) + 4;  // ESC [ 2 J
    pen_ = Pen{7, 0, 0};
    shown_.fill(0x0720);
    known_ = true;
  }
  wanted_ = screen.cells;
  bool cursorOn = (screen.cursorShape & 0x2000) == 0;
  cursorCell_ = cursorOn ? std::min<int>(screen.cursorY, LastRow) * ScreenColumns +
                               std::min<int>(screen.cursorX, ScreenColumns - 1)
                         : -1;

  // The changed cells, in pieces that one pen writes.
  std::vector<Piece> pieces;
  for (int y = 0; y < ScreenRows; ++y) {
    Piece* open = nullptr;
    for (int x = 0; x < ScreenColumns; ++x) {
      int i = y * ScreenColumns + x;
      uint16_t w = wanted_[i];
      uint32_t s = shown_[i];
      bool exact = i == cursorCell_ || !IsBlank(w & 0xFF);
      bool same = s != Unknown && Cp437Glyphs[s & 0xFF] == Cp437Glyphs[w & 0xFF] && Back(s) == Back(w) &&
                  (!exact || (Fore(s) == Fore(w) && Blink(s) == Blink(w)));
      if (same) {
        open = nullptr;
        continue;
      }
      int fore = exact ? Fore(w) : -1, blink = exact ? Blink(w) : -1;
      bool fits = open != nullptr && open->back == Back(w) &&
                  (fore < 0 || open->fore < 0 || (open->fore == fore && open->blink == blink));
      if (!fits) {
        pieces.push_back(Piece{y, x, x, Back(w), fore, blink, 0});
        open = &pieces.back();
      } else if (fore >= 0) {
        open->fore = fore;
        open->blink = blink;
      }
      open->x1 = x;
      open->glyphs += GlyphBytes(w & 0xFF);
    }
  }
  auto endOf = [](const Piece& p) {
    return p.x1 + 1 < ScreenColumns ? Place{p.x1 + 1, p.y, false} : Place{p.x1, p.y, true};
  };
  auto finish = [&](const Place& at, const Pen& pen) -> size_t {
    if (!cursorOn) return 0;
    int x = std::min<int>(screen.cursorX, ScreenColumns - 1), y = std::min<int>(screen.cursorY, LastRow);
    return MoveBytes(at, x, y, pen);
  };

  size_t best = Never;
  Pen bestPen = pen_;
  Place bestPlace = place_;
  // The order chosen, with the pen each piece was written in: a blank shows
  // the foreground it was written in, which matters once the cursor is on it.
  std::vector<std::pair<int, Pen>> written;
  int n = static_cast<int>(pieces.size());
  if (n == 0) {
    best = finish(place_, pen_);
  } else if (n <= ExactPieces) {
    // Every order: the cheapest way to have written a set of pieces, ending
    // with a given one and a given pen foreground and blink.
    constexpr int PenKeys = 17 * 3;
    auto key = [](const Pen& p) { return (p.fore + 1) * 3 + (p.blink + 1); };
    size_t states = (size_t{1} << n) * static_cast<size_t>(n) * PenKeys;
    std::vector<size_t> cost(states, Never);
    std::vector<size_t> parent(states, Never);
    size_t bestState = Never;
    auto at = [&](unsigned mask, int last, int k) -> size_t& {
      return cost[(static_cast<size_t>(mask) * static_cast<size_t>(n) + static_cast<size_t>(last)) * PenKeys +
                  static_cast<size_t>(k)];
    };
    auto step = [&](const Place& from, const Pen& pen, const Piece& to, Pen& after) {
      // The colour change before the move or after it: a rewrite needs the pen that suits it.
      Pen changed;
      size_t colour = ColourBytes(pen, to, changed);
      size_t before = colour + MoveBytes(from, to.x0, to.y, changed);
      size_t afterMove = MoveBytes(from, to.x0, to.y, pen) + colour;
      after = changed;
      return std::min(before, afterMove) + to.glyphs;
    };
    for (int p = 0; p < n; ++p) {
      Pen after;
      size_t c = step(place_, pen_, pieces[p], after);
      size_t& slot = at(1u << p, p, key(after));
      slot = std::min(slot, c);
    }
    for (unsigned mask = 1; mask < (1u << n); ++mask)
      for (int last = 0; last < n; ++last) {
        if (!(mask & (1u << last))) continue;
        for (int k = 0; k < PenKeys; ++k) {
          size_t c = at(mask, last, k);
          if (c == Never) continue;
          Pen pen{k / 3 - 1, pieces[last].back, k % 3 - 1};
          Place from = endOf(pieces[last]);
          if (mask == (1u << n) - 1) {
            size_t total = c + finish(from, pen);
            if (total < best) {
              best = total, bestPen = pen, bestPlace = from;
              bestState = static_cast<size_t>(&at(mask, last, k) - cost.data());
            }
            continue;
          }
          for (int next = 0; next < n; ++next) {
            if (mask & (1u << next)) continue;
            Pen after;
            size_t d = c + step(from, pen, pieces[next], after);
            size_t& slot = at(mask | (1u << next), next, key(after));
            if (d < slot) {
              slot = d;
              parent[static_cast<size_t>(&slot - cost.data())] = static_cast<size_t>(&at(mask, last, k) - cost.data());
            }
          }
        }
      }
    for (size_t state = bestState; state != Never; state = parent[state]) {
      int k = static_cast<int>(state % PenKeys);
      int last = static_cast<int>(state / PenKeys % static_cast<size_t>(n));
      written.emplace_back(last, Pen{k / 3 - 1, pieces[last].back, k % 3 - 1});
    }
  } else {
    // Reading order, and nearest first (the cheapest next piece from where the
    // last one left the cursor and the pen).
    for (int walk = 0; walk < 2; ++walk) {
      std::vector<bool> done(pieces.size(), false);
      std::vector<std::pair<int, Pen>> order;
      Place place = place_;
      Pen pen = pen_;
      size_t total = 0;
      for (int written = 0; written < n; ++written) {
        size_t cheapest = Never;
        int choice = -1;
        Pen choicePen;
        for (int p = 0; p < n; ++p) {
          if (done[p]) continue;
          Pen after;
          size_t colour = ColourBytes(pen, pieces[p], after);
          size_t c = colour + std::min(MoveBytes(place, pieces[p].x0, pieces[p].y, pen),
                                       MoveBytes(place, pieces[p].x0, pieces[p].y, after));
          if (c < cheapest) cheapest = c, choice = p, choicePen = after;
          if (walk == 0) break;  // reading order: the first one left
        }
        done[choice] = true;
        order.emplace_back(choice, choicePen);
        total += cheapest + pieces[choice].glyphs;
        pen = choicePen;
        place = endOf(pieces[choice]);
      }
      total += finish(place, pen);
      if (total < best) best = total, bestPen = pen, bestPlace = place, written = order;
    }
  }
  bytes += best;
  pen_ = bestPen;
  place_ = bestPlace;
  // The terminal now shows the frame; the cells that looked the same keep
  // what they showed.
  for (const auto& [index, pen] : written) {
    const Piece& p = pieces[static_cast<size_t>(index)];
    for (int x = p.x0; x <= p.x1; ++x) {
      int i = p.y * ScreenColumns + x;
      uint32_t w = wanted_[i];
      if (IsBlank(w & 0xFF) && i != cursorCell_ && pen.fore >= 0)
        w = (w & 0x70FF) | static_cast<uint32_t>(pen.fore) << 8 | static_cast<uint32_t>(pen.blink == 1) << 15;
      shown_[i] = w;
    }
  }
  bytes += CursorBytes(screen);
  return bytes;
}

}  // namespace tintbox::bench
