// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fewest bytes a terminal needs to go from one frame to the next, worked
// out apart from the renderer, so that the renderer can be judged by it.
//
// A terminal is sent the changed cells (a cell looks changed when its glyph or
// background differs, or its foreground and blink where the glyph shows them
// or the cursor stands on it) at their UTF-8 length; the shortest colour change
// before each piece of cells that share their colours, with a blank's
// foreground and blink free; the cheapest move for each jump among CUP, CHA,
// VPA, CUF/CUB/CUU/CUD, CR, LF, BS and RI, one or two of them (BS, LF and
// RI repeated as often as that is shorter), or writing the
// unchanged cells in between again; and the cursor's own state at the end
// (shape, place, shown or hidden). The pen and the cursor carry from frame to
// frame. No move may lean on the pending wrap after the last column, nor
// scroll the screen.
//
// The order of the pieces is free: every order is tried for frames of up to
// ExactPieces pieces; larger frames take the best of reading order and a
// nearest-first walk, each with the cheapest move and colour change per step.
#include <array>
#include <cstddef>
#include <cstdint>

#include "console/ConsoleDevice.h"

namespace tintbox::bench {

class FewestBytes {
 public:
  static constexpr int ExactPieces = 9;

  explicit FewestBytes(bool trueColor);
  // Nothing of the terminal is known (start, resize): the next frame begins
  // with a full colour setting and a clear.
  void Forget();
  // The fewest bytes that take the terminal to the frame; the terminal then
  // shows it.
  size_t Frame(const ScreenImage& screen);

  struct Pen {
    int fore = -1;  // 0..15, -1 unknown
    int back = -1;  // 0..7, -1 unknown
    int blink = -1;  // 0 or 1, -1 unknown
  };
  struct Place {
    int x = -1, y = -1;  // -1 unknown
    bool wrapPending = false;
  };

 private:
  struct Piece;
  size_t ColourBytes(const Pen& from, const Piece& to, Pen& after) const;
  size_t MoveBytes(const Place& from, int x, int y, const Pen& pen) const;
  size_t RewriteBytes(const Place& from, int x, const Pen& pen) const;
  size_t CursorBytes(const ScreenImage& screen);

  bool trueColor_;
  static constexpr uint32_t Unknown = 0xFFFFFFFF;
  std::array<uint32_t, ScreenCells> shown_{};
  std::array<uint16_t, ScreenCells> wanted_{};
  bool known_ = false;
  Pen pen_;
  Place place_;
  int visible_ = -1;  // cursor shown 1, hidden 0, -1 unknown
  int style_ = -1;    // the shown cursor's shape, -1 unknown
  int cursorCell_ = -1;
};

}  // namespace tintbox::bench
