// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window device's clock: nanoseconds of a monotonic clock, shared by the
// frames, the delays and the speaker's timeline.
#include <chrono>
#include <cstdint>

namespace tintbox {

inline int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace tintbox
