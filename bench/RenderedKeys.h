// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keys through the main loop with every frame rendered as for a terminal:
// the CPU time and the bytes of each key, for the view moves over pages
// taller or wider than the screen.
#include <cstddef>
#include <functional>

#include "console/ConsoleDevice.h"

namespace tintbox::bench {

struct RenderedKeys {
  bool trueColor = false;      // 24-bit colour, or the program's 16
  bool countFewest = false;    // also the fewest bytes a terminal needs (its own work in the CPU figure)
  std::function<void()> fill{};  // the page and the view, before the view is drawn
  Key there{};                   // the first half of the keys
  Key back{};                    // the second half
  int count = 0;
};

struct RenderedFigures {
  double cpuMs = 0;    // a key, with its frame rendered
  double bytes = 0;    // a key's frame
  size_t largest = 0;  // the largest frame
  double ratio = 0;    // all the bytes over the fewest (with countFewest)
};

// A fresh session with the page filled and the view drawn and shown, then
// the keys; what they cost. The page stays as they left it.
RenderedFigures MeasureRenderedKeys(const RenderedKeys& run);

}  // namespace tintbox::bench
