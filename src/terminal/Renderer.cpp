// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/Renderer.h"

#include <algorithm>

#include "console/Colors.h"
#include "console/Cp437.h"
#include "terminal/ColumnShift.h"
#include "terminal/RowScroll.h"
#include "terminal/TerminalEscapes.h"

namespace tintbox {

namespace {

// An ASCII stand-in for a glyph when the terminal cannot take UTF-8.
char AsciiGlyph(uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
  if (code == 0xB3 || code == 0xBA) return '|';
  if (code == 0xC4 || code == 0xCD) return '-';
  if (code > 0xB3 && code <= 0xDA) return '+';
  if ((code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF) || code == 0xFE) return '#';
  if (code == 0x00 || code == 0xFF) return ' ';
  return '?';
}



}  // namespace

Renderer::Renderer(RendererOptions options) : options_(options) {
  keyHead_.fill(-1);
  keyTail_.fill(-1);
  for (int code = 0; code < 256; ++code) {
    char32_t glyph = Cp437Glyphs[code];
    if (options_.utf8) {
      EncodeUtf8(glyph, glyphs_[code]);
    } else {
      glyphs_[code] = {AsciiGlyph(static_cast<uint8_t>(code)), 0, 0, 0};
    }
    while (glyphBytes_[code] < 4 && glyphs_[code][glyphBytes_[code]] != 0) ++glyphBytes_[code];
    blank_[code] = options_.freeBlankForeground && glyph == U' ';
  }
  Invalidate();
}

void Renderer::Invalidate() {
  shown_.fill(Unknown);
  lastInputKnown_ = false;
  cleared_ = false;
  cursor_ = CursorPlace{};
  attr_ = -1;
  cursorVisible_ = -1;
  cursorStyle_ = -1;
  shownOwn_.clear();
}

// A blank shows only its background: its foreground and blink are free,
// except under the cursor, which takes the cell's foreground colour.
bool Renderer::LooksSame(uint32_t shown, uint16_t wanted, bool exact) const {
  if (shown == wanted) return true;
  if (exact || shown == Unknown) return false;
  return blank_[shown & 0xFF] && blank_[wanted & 0xFF] && ((shown ^ wanted) & BackBits() << 8) == 0;
}

// What moving from column fromX to toX by writing the cells between on row y
// again costs: they must need no colour change and show, once written, what
// they should.
unsigned Renderer::RewriteBytes(int fromX, int toX, int y) const {
  if (toX <= fromX || toX - fromX > LongestRewrite) return NoRewrite;
  unsigned bytes = 0;
  for (int x = fromX; x < toX; ++x) {
    int i = y * ScreenColumns + x;
    if (!PenFits(wanted_[i], i == cursorCell_)) return NoRewrite;
    bytes += glyphBytes_[wanted_[i] & 0xFF];
  }
  return bytes;
}

CursorMove Renderer::PlanMoveTo(int x, int y) const {
  bool relative = cursor_.Known() && !cursor_.wrapPending;
  if (relative && x == cursor_.x && y == cursor_.y) return CursorMove{};
  // A vertical move keeps the column, so the rewrite is of the target row.
  unsigned rewrite = relative ? RewriteBytes(cursor_.x, x, y) : NoRewrite;
  return moves_.Plan(cursor_, x, y, rewrite);
}

bool Renderer::MoveTo(int x, int y, std::string& out) {
  if (cursor_.Known() && !cursor_.wrapPending && x == cursor_.x && y == cursor_.y) return false;
  CursorMove move = PlanMoveTo(x, y);
  AppendCursorMove(move, cursor_, x, y, out);
  const bool rewrite = !move.absolute && move.horizontal == HorizontalMove::Rewrite;
  if (rewrite) {
    for (int from = cursor_.x; from < x; ++from) WriteCell(y * ScreenColumns + from, out);
  }
  cursor_ = CursorPlace{x, y, false};
  return rewrite;
}

unsigned Renderer::ColourBytes(int i) {
  if (PenFits(wanted_[i], i == cursorCell_)) return 0;
  if (attr_ < 0) return 64;  // only at the first cell, which the clear has set the pen for
  return ChangeBytes(attr_, PenFor(i));
}

unsigned Renderer::ChangeBytes(int from, uint8_t to) {
  if (from < 0) {
    scratch_.clear();
    AppendAttributeChange(from, to, Sgr(), scratch_);
    return static_cast<unsigned>(scratch_.size());
  }
  uint8_t& bytes = colourBytes_[static_cast<size_t>(from) << 8 | to];
  if (bytes == 0) {
    scratch_.clear();
    AppendAttributeChange(from, to, Sgr(), scratch_);
    bytes = static_cast<uint8_t>(scratch_.size());
  }
  return bytes;
}

// Writes cell i at the cursor, which must be on it, in the colours it needs.
void Renderer::WriteCell(int i, std::string& out) {
  if (logging_) undo_.push_back(Written{i, shown_[i], pending_[i]});
  uint16_t word = wanted_[i];
  if (!PenFits(word, i == cursorCell_)) {
    uint8_t attr = PenFor(i);
    AppendAttributeChange(attr_, attr, Sgr(), out);
    attr_ = attr;
  }
  const auto& g = glyphs_[word & 0xFF];
  out.append(g.data(), glyphBytes_[word & 0xFF]);
  shown_[i] = static_cast<uint32_t>(attr_ << 8 | (word & 0xFF));
  pending_[i] = false;
  AdvancePast(i);
}

void Renderer::AdvancePast(int i) {
  int x = i % ScreenColumns;
  // After the last column the terminal's cursor waits to wrap.
  if (x + 1 < ScreenColumns) {
    cursor_.x = x + 1;
  } else {
    cursor_.x = x;
    cursor_.wrapPending = true;
  }
  cursor_.y = i / ScreenColumns;
}

// Cells that showed colours of their own and show them no more (or others)
// are written again, and every row is looked at.
void Renderer::ForgetOwnColorsGone(const ScreenImage& screen) {
  if (shownOwn_.empty() && screen.ownColors.empty()) return;
  lastInputKnown_ = false;
  for (auto it = shownOwn_.begin(); it != shownOwn_.end();) {
    const OwnColors* now = OwnColorsFor(screen.ownColors, it->first, screen.cells[it->first]);
    if (now == nullptr || *now != it->second) {
      shown_[it->first] = Unknown;
      it = shownOwn_.erase(it);
    } else {
      ++it;
    }
  }
}

// The cells of 24-bit colours of their own, over what the frame wrote in the
// attributes' colours: each in the full pen it needs, which the next change
// of pen then sets anew.
void Renderer::WriteOwnColors(const ScreenImage& screen, const std::array<bool, ScreenCells>& rewritten,
                              std::string& out) {
  for (const auto& [index, own] : screen.ownColors) {
    const int i = static_cast<int>(index);
    if (i >= ScreenCells || screen.cells[index] != own.word) continue;  // under something else
    auto shown = shownOwn_.find(index);
    if (shown != shownOwn_.end() && shown->second == own && !rewritten[index]) continue;
    MoveTo(i % ScreenColumns, i / ScreenColumns, out);
    AppendOwnColorPen(own, Sgr(), out);
    attr_ = -1;
    const uint8_t ch = static_cast<uint8_t>(own.word & 0xFF);
    out.append(glyphs_[ch].data(), glyphBytes_[ch]);
    shown_[index] = own.word;
    AdvancePast(i);
    shownOwn_[index] = own;
  }
}

void Renderer::PlaceCursor(const ScreenImage& screen, std::string& out) {
  bool hidden = (screen.cursorShape & 0x2000) != 0;
  if (hidden) {
    if (cursorVisible_ != 0) out += HideCursor;
    cursorVisible_ = 0;
    return;
  }
  // An underline for insert, a block for overwrite and every other shape.
  bool underline = screen.cursorShape == CursorInsert;
  int style = underline ? 4 : 2;  // steady underline, steady block
  if (cursorStyle_ != style) {
    AppendCursorShape(underline, options_.linuxConsole, out);
    cursorStyle_ = style;
  }
  MoveTo(std::min<int>(screen.cursorX, ScreenColumns - 1), std::min<int>(screen.cursorY, ScreenRows - 1), out);
  if (cursorVisible_ != 1) out += ShowCursor;
  cursorVisible_ = 1;
}

// The columns first..last of row y that differ from the last frame (none:
// false, first > last). Where the screen says which cells were written since
// that frame, only those are compared.
bool Renderer::ChangedSpan(const ScreenImage& screen, int y, int& first, int& last) const {
  first = 0;
  last = ScreenColumns - 1;
  if (damageKnown_) {
    first = screen.damage[static_cast<size_t>(y)].first;
    last = screen.damage[static_cast<size_t>(y)].last;
  }
  const uint16_t* now = &screen.cells[static_cast<size_t>(y * ScreenColumns)];
  const uint16_t* before = &lastInput_[static_cast<size_t>(y * ScreenColumns)];
  while (first <= last && now[first] == before[first]) ++first;
  while (last > first && now[last] == before[last]) --last;
  return first <= last;
}

// Whether rows 1..24 may have moved, as a scroll or a shift moves them: not
// when at most one of them changed since the last frame (a typed key, a
// cursor move), where the rows in place are already right and moving them
// cannot pay.
bool Renderer::RowsMayHaveMoved() const {
  if (!lastInputKnown_ || options_.softwareBlink) return true;
  int changedRows = 0;
  for (int y = 0; y < ScreenRows - 1 && changedRows < 2; ++y) {
    const ChangedColumns& row = changed_[static_cast<size_t>(y)];
    changedRows += row.first <= row.last;
  }
  return changedRows >= 2;
}

// When the frame's rows 1..24 are what the terminal shows moved by one row,
// the terminal moves them itself; the diff then writes the row that came in.
// When rows are what it shows moved by one column, it moves each of them; the
// diff then writes the column that came in. True when it moved them.
bool Renderer::MoveRowsWhenCheaper(const ScreenImage& screen, bool blinkVisible, std::string& out) {
  std::array<uint16_t, ScreenCells> frame = screen.cells;
  if (options_.softwareBlink && !bright_) {
    for (uint16_t& word : frame) {
      if ((word & 0x8000) == 0) continue;
      word &= 0x7FFF;
      if (!blinkVisible) word = static_cast<uint16_t>((word & 0xFF00) | ' ');
    }
  }
  // Of the two, the one that leaves the fewer cells to write.
  int scrollCells = 0;
  const RowScroll scroll = FindRowScroll(shown_, frame, scrollCells);
  const ColumnShiftPlan shift = FindColumnShift(shown_, frame);
  if (scroll != RowScroll::None && (shift.shift == ColumnShift::None || scrollCells <= shift.cells)) {
    // The row that comes in is blank in the current background: make that
    // Black. A space looks the same in any foreground, so it counts as the
    // Lightgray on Black blank.
    const uint8_t attr = attr_ < 0 ? 0x07 : static_cast<uint8_t>(attr_ & 0x0F);
    AppendAttributeChange(attr_, attr, Sgr(), out);
    attr_ = attr;
    AppendRowScroll(scroll, out);
    ScrollShownRows(scroll, shown_);
    cursor_ = CursorPlace{0, 0, false};
    return true;
  }
  if (shift.shift == ColumnShift::None) return false;
  for (int y = 0; y < ShiftedRows; ++y) {
    if (!shift.rows[static_cast<size_t>(y)]) continue;
    MoveTo(0, y, out);
    AppendColumnShift(shift.shift, out);
    ShiftShownRow(shift.shift, y, Unknown, shown_);
  }
  return true;
}

void Renderer::Render(const ScreenImage& screen, bool blinkVisible, std::string& out) {
  if (screen.brightBackgrounds != bright_) {
    // Every cell with bit 7 changes its look: draw those again.
    bright_ = screen.brightBackgrounds;
    for (uint32_t& shown : shown_)
      if (shown != Unknown && (shown & 0x8000) != 0) shown = Unknown;
    attr_ = -1;
    lastInputKnown_ = false;
    colourBytes_.fill(0);
  }
  if (!cleared_) {
    // Clear in black, so that a terminal larger than the screen is black around it.
    // The clear leaves blanks in Lightgray on Black, so only the other cells
    // need writing: a repaint after a resize costs what the picture holds.
    AppendAttributeChange(-1, 0x07, Sgr(), out);
    attr_ = 0x07;
    out += ClearScreen;
    shown_.fill(0x0720);
    cleared_ = true;
  }
  if (options_.trueColor) ForgetOwnColorsGone(screen);
  damageKnown_ = lastInputKnown_ && screen.damageSince != NoFrame && screen.damageSince == lastFrame_;
  // What changed in each row since the last frame, for the scroll step and the diff.
  if (lastInputKnown_ && !options_.softwareBlink)
    for (int y = 0; y < ScreenRows; ++y) {
      int first, last;
      const bool changed = ChangedSpan(screen, y, first, last);
      changed_[static_cast<size_t>(y)] = changed ? ChangedColumns{first, last} : ChangedColumns{ScreenColumns, 0};
    }
  // The terminal would move the cells of own colours with their rows.
  const bool moved = shownOwn_.empty() && screen.ownColors.empty() && RowsMayHaveMoved() &&
                     MoveRowsWhenCheaper(screen, blinkVisible, out);
  bool cursorShown = (screen.cursorShape & 0x2000) == 0;
  cursorCell_ = cursorShown ? std::min<int>(screen.cursorY, ScreenRows - 1) * ScreenColumns +
                                  std::min<int>(screen.cursorX, ScreenColumns - 1)
                            : -1;
  runs_.clear();
  // Only the cells that changed since the last frame can have something to
  // write, and the cell the cursor has come onto (it must be exact).
  // Blinking done here changes rows by itself: then every cell is looked at.
  bool everyRow = !lastInputKnown_ || options_.softwareBlink || moved;
  const int cursorRow = cursorCell_ >= 0 ? cursorCell_ / ScreenColumns : -1;
  for (int y = 0; y < ScreenRows; ++y) {
    const int rowStart = y * ScreenColumns;
    int first = 0, last = ScreenColumns - 1;
    if (!everyRow) {
      first = changed_[static_cast<size_t>(y)].first;
      last = changed_[static_cast<size_t>(y)].last;
      const bool changed = first <= last;
      if (y == cursorRow) {
        const int x = cursorCell_ - rowStart;
        first = changed ? std::min(first, x) : x;
        last = changed ? std::max(last, x) : x;
      }
    }
    for (int x = first; x <= last; ++x) {
      const int i = rowStart + x;
      uint16_t word = screen.cells[i];
      if (options_.softwareBlink && !bright_ && (word & 0x8000) != 0) {
        word &= 0x7FFF;
        if (!blinkVisible) word = static_cast<uint16_t>((word & 0xFF00) | ' ');
      }
      wanted_[i] = word;
      pending_[i] = !LooksSame(shown_[i], word, i == cursorCell_);
      if (!pending_[i]) continue;
      // A run holds cells that one pen writes: the same colours, or blanks on
      // the same background beside them.
      bool blank = blank_[word & 0xFF] && i != cursorCell_;
      int attr = blank ? -1 : word >> 8;
      if (!runs_.empty() && runs_.back().last == i - 1 && x != 0) {
        Run& run = runs_.back();
        bool fits = run.back == (word >> 8 & BackBits()) >> 4 && (attr < 0 || run.attr < 0 || run.attr == attr);
        if (fits) {
          run.last = i;
          if (attr >= 0) run.attr = attr;
          continue;
        }
      }
      runs_.push_back(Run{i, i, attr, (word >> 8 & BackBits()) >> 4});
    }
  }
  if (damageKnown_) {
    // The rest is as in the last frame already.
    for (int y = 0; y < ScreenRows; ++y) {
      const RowDamage& row = screen.damage[static_cast<size_t>(y)];
      if (row.first > row.last) continue;
      const size_t from = static_cast<size_t>(y * ScreenColumns + row.first);
      std::copy(&screen.cells[from], &screen.cells[from] + (row.last - row.first + 1), &lastInput_[from]);
    }
  } else {
    lastInput_ = screen.cells;
  }
  lastInputKnown_ = true;
  lastFrame_ = screen.frame;
  // Nearest first, and reading order where that is shorter. When nearest
  // first took the runs in reading order, it wrote what reading order
  // would; when it wrote no more than reading order writes at the least, it
  // is what trying both would keep: then the frame is done (as it mostly
  // is). Else reading order is tried as well, and nearest first kept unless
  // reading order is shorter. (Pen-first and colour-by-colour orders were
  // shorter in no frame of the benchmarks once nearest first took every
  // frame.)
  const bool ownColors = options_.trueColor && !screen.ownColors.empty();
  if (ownColors) pendingBefore_ = pending_;
  if (runs_.size() <= 1) {
    // One run has one order.
    WriteInReadingOrder(out);
    PlaceCursor(screen, out);
  } else {
    const Pen before{cursor_, attr_, cursorVisible_, cursorStyle_};
    const size_t start = out.size();
    runsTried_ = runs_;
    logging_ = true;
    const bool inReadingOrder = WriteNearestFirst(out);
    const size_t placed = out.size();
    const bool moves = cursorCell_ >= 0 && (!cursor_.Known() || cursor_.wrapPending ||
                                            cursor_.y * ScreenColumns + cursor_.x != cursorCell_);
    const unsigned lastMove = moves ? PlanMoveTo(cursorCell_ % ScreenColumns, cursorCell_ / ScreenColumns).bytes : 0;
    PlaceCursor(screen, out);
    const size_t nearestBytes = out.size() - start;
    // The cursor's shape and showing it cost either order the same.
    const size_t look = out.size() - placed - lastMove;
    if (!inReadingOrder && nearestBytes > ReadingOrderFloor(before.cursor, before.attr) + look) {
      Undo(before);
      out.resize(start);
      runs_ = runsTried_;
      WriteInReadingOrder(out);
      PlaceCursor(screen, out);
      if (out.size() - start >= nearestBytes) {
        Undo(before);
        out.resize(start);
        runs_ = runsTried_;
        WriteNearestFirst(out);
        PlaceCursor(screen, out);
      }
    }
    logging_ = false;
  }
  undo_.clear();
  if (ownColors) {
    WriteOwnColors(screen, pendingBefore_, out);
    PlaceCursor(screen, out);
  }
}

}  // namespace tintbox
