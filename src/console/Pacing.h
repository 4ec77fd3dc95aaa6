// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The devices' clocks, apart from the clock itself so that they can be
// reasoned about (and tested) with plain numbers: nanoseconds of a monotonic
// clock; and which cells blink.
#include <algorithm>
#include <cstdint>

#include "console/ConsoleDevice.h"

namespace tintbox {

constexpr int64_t NsPerMs = 1000000;

// Delays that follow each other closely (the previous one ended less than this
// long ago) are chained: the next counts from where the previous ended, so
// the time spent drawing between the steps of an animation does not add up.
constexpr int64_t DelayChainNs = 25 * NsPerMs;

// When a delay of ms that starts at now should end, given where the previous
// delay ended (-1 when the program waited for a key since).
constexpr int64_t DelayDeadline(int64_t now, int64_t previousEnd, unsigned ms) {
  int64_t start = previousEnd >= 0 && now - previousEnd < DelayChainNs ? previousEnd : now;
  return start + static_cast<int64_t>(ms) * NsPerMs;
}

// Whether any cell of the screen blinks: attribute bit 7 is blink unless the
// screen shows bright backgrounds.
inline bool HasBlinkingCells(const ScreenImage& screen) {
  if (screen.brightBackgrounds) return false;
  return std::any_of(screen.cells.begin(), screen.cells.end(), [](uint16_t w) { return (w & 0x8000) != 0; });
}

// Blinking done by the device for terminals that do not blink: the cells
// with the blink bit turn blank and back, about as fast as on the VGA, but
// only while the program waits for a key; any other time they show.
struct SoftwareBlink {
  static constexpr int64_t PhaseNs = 230 * NsPerMs;
  bool visible = true;
  bool waiting = false;
  int64_t next = 0;

  void StartWait(int64_t now) {
    waiting = true;
    next = now + PhaseNs;
  }
  // True when the cells changed phase: the screen must be drawn again.
  bool Tick(int64_t now) {
    if (!waiting || now < next) return false;
    visible = !visible;
    next += PhaseNs;
    if (next <= now) next = now + PhaseNs;
    return true;
  }
  void EndWait() {
    waiting = false;
    visible = true;
  }
};

}  // namespace tintbox
