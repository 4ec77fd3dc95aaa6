// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Video memory to terminal output. The renderer keeps a model of the
// terminal (what each cell shows, the cursor, the pen) and writes only the
// cells that look different, in reading order or nearest first, whichever
// comes out shorter (terminal/RendererOrders.cpp), with the cheapest cursor
// move for each jump and the shortest colour change.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/ConsoleDevice.h"
#include "terminal/CursorMoves.h"
#include "terminal/TerminalEscapes.h"

namespace tintbox {

struct RendererOptions {
  bool trueColor = false;      // 24-bit SGR, else the 16 ANSI colours
  bool utf8 = true;            // CP437 glyphs in UTF-8, else ASCII stand-ins
  bool softwareBlink = false;  // the terminal does not blink: blank the cells ourselves
  bool linuxConsole = false;   // cursor shapes in the Linux console's own form
  // A blank's foreground and blink are not seen, so they may be left as the
  // pen has them (except under the cursor). Off: what a terminal is asked to
  // show can be read back exactly (tmux's capture-pane shows a blank's
  // foreground), and a later cursor on the blank needs no rewrite.
  bool freeBlankForeground = false;
};

class Renderer {
 public:
  explicit Renderer(RendererOptions options);

  // Appends to out what takes the terminal from what it shows to screen. In
  // software blink, blinkVisible false shows the blinking cells as blanks.
  void Render(const ScreenImage& screen, bool blinkVisible, std::string& out);
  // The terminal's contents are unknown (start, resize, resume, a message drawn
  // over them): the next frame clears the terminal and draws every cell.
  void Invalidate();

  const RendererOptions& Options() const { return options_; }

 private:
  bool LooksSame(uint32_t shown, uint16_t wanted, bool exact) const;
  // A pen writes the cell as it should look, with no colour change (pen
  // -1: unknown); the terminal's pen when none is given.
  bool PenFits(uint16_t wanted, bool exact, int pen) const {
    if (pen < 0) return false;
    if (blank_[wanted & 0xFF] && !exact) return ((pen << 8 ^ wanted) & BackBits() << 8) == 0;
    return pen == wanted >> 8;
  }
  bool PenFits(uint16_t wanted, bool exact) const { return PenFits(wanted, exact, attr_); }
  unsigned RewriteBytes(int fromX, int toX, int y) const;
  CursorMove PlanMoveTo(int x, int y) const;
  // True when the move wrote the cells between again.
  bool MoveTo(int x, int y, std::string& out);
  // The colours cell i is written in after a pen: its own, or for a blank
  // the pen's foreground and blink with the cell's background.
  uint8_t PenFor(int i, int pen) const {
    const uint16_t word = wanted_[static_cast<size_t>(i)];
    uint8_t attr = static_cast<uint8_t>(word >> 8);
    if (blank_[word & 0xFF] && i != cursorCell_ && pen >= 0)
      attr = static_cast<uint8_t>((pen & ~BackBits()) | (attr & BackBits()));
    return attr;
  }
  uint8_t PenFor(int i) const { return PenFor(i, attr_); }
  // The colour change a step to cell i needs, and the length of one from a
  // pen (-1: unknown) to another.
  unsigned ColourBytes(int i);
  unsigned ChangeBytes(int from, uint8_t to);
  // What the reading order writes at the least from the cursor and the pen
  // given, the cursor's shape and showing it aside: a floor that needs no
  // writing.
  unsigned ReadingOrderFloor(CursorPlace cursor, int pen);
  void WriteCell(int i, std::string& out);
  bool WriteNearestFirst(std::string& out);
  void WriteInReadingOrder(std::string& out);
  // The terminal's cursor and pen, and the cells written since, to try one
  // way of drawing a frame and take it back.
  struct Pen {
    CursorPlace cursor;
    int attr, cursorVisible, cursorStyle;
  };
  struct Written {
    int cell;
    uint32_t shown;
    bool pending;
  };
  void Undo(const Pen& before);
  bool logging_ = false;
  std::vector<Written> undo_;
  SgrStyle Sgr() const { return SgrStyle{options_.trueColor, bright_}; }
  // The one-row scroll and one-column shift steps (terminal/RowScroll.h,
  // terminal/ColumnShift.h); true when the terminal moved rows.
  bool RowsMayHaveMoved() const;
  bool MoveRowsWhenCheaper(const ScreenImage& screen, bool blinkVisible, std::string& out);
  void PlaceCursor(const ScreenImage& screen, std::string& out);
  void AdvancePast(int i);
  void ForgetOwnColorsGone(const ScreenImage& screen);
  void WriteOwnColors(const ScreenImage& screen, const std::array<bool, ScreenCells>& rewritten, std::string& out);

  static constexpr uint32_t Unknown = 0xFFFFFFFF;
  RendererOptions options_;
  // What the terminal shows: its cells, its cursor and its pen (the colours
  // the next character gets).
  std::array<uint32_t, ScreenCells> shown_;
  CursorPlace cursor_;
  CursorMoveTable moves_{ScreenColumns, ScreenRows};
  int attr_ = -1;  // -1 when unknown
  int cursorVisible_ = -1;
  int cursorStyle_ = -1;
  bool bright_ = false;  // bit 7 is a bright background, not blink
  // The attribute bits of the background: 3, or 4 with bright backgrounds.
  uint8_t BackBits() const { return BackgroundBits(bright_); }
  bool cleared_ = false;  // the terminal was cleared since the last invalidation
  // The frame being drawn: what each cell should show, which still need
  // writing, and the cell under the cursor (its colours matter even when
  // blank: the cursor takes them).
  std::array<uint16_t, ScreenCells> wanted_{};
  std::array<bool, ScreenCells> pending_{};
  int cursorCell_ = -1;
  // Runs of changed cells along a row, as cell indices.
  struct Run {
    int first, last;
    int attr;  // the colours of its cells that are not blank, -1 when all are
    int back;
  };
  // Runs are written a pen at a time: those of one attribute share a key,
  // and runs of blanks only one for each background.
  static constexpr int BlankKeyBase = 256;
  static constexpr int RunKeys = BlankKeyBase + 16;
  static int KeyOf(const Run& run) { return run.attr >= 0 ? run.attr : BlankKeyBase + run.back; }
  // The runs left to write, in reading order and by key.
  struct RunLinks {
    int prev, next, keyPrev, keyNext;
    int key;
  };
  std::vector<RunLinks> links_;
  std::vector<int> leftFrom_;  // the runs taken off the lists, as ways on to those left
  std::vector<int> seen_;      // the step a run was last weighed in
  std::array<int, ScreenCells> runAt_{};
  static constexpr int RunTableFrom = 32;  // runs a frame: from this many runAt_ is filled
  std::vector<Run> runsTried_;  // the runs as they were before the first order tried
  std::array<int, RunKeys> keyHead_, keyTail_;  // the first and last run of each key, -1 for none
  // How many runs along the reading order a step looks at, and how far it
  // looks along it for one the pen writes.
  static constexpr int AlongRuns = 3;
  static constexpr int NearRuns = 3;  // and in the rows above and below
  static constexpr int SamePenSearch = 8;
  // The screen of the last frame, to pass over the rows that are as they were.
  std::array<uint16_t, ScreenCells> lastInput_{};
  bool lastInputKnown_ = false;
  // The number of the last frame drawn, and whether the screen being drawn
  // says which of its cells were written since then.
  uint32_t lastFrame_ = NoFrame;
  bool damageKnown_ = false;
  bool ChangedSpan(const ScreenImage& screen, int y, int& first, int& last) const;
  struct ChangedColumns {
    int first, last;  // first > last when none
  };
  std::array<ChangedColumns, ScreenRows> changed_{};  // this frame's, row by row
  // The length of the colour change from one attribute to another, 0 until known.
  std::array<uint8_t, 256 * 256> colourBytes_{};
  std::vector<Run> runs_;
  std::string scratch_;
  std::array<std::array<char, 4>, 256> glyphs_{};
  std::array<uint8_t, 256> glyphBytes_{};
  std::array<bool, 256> blank_{};  // the glyph shows no foreground
  // The cells the terminal shows in 24-bit colours of their own (trueColor
  // only), written after the rest of each frame.
  OwnColorMap shownOwn_;
  std::array<bool, ScreenCells> pendingBefore_{};
};

}  // namespace tintbox
