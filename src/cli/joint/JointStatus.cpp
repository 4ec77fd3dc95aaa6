// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/joint/JointStatus.h"

namespace tintbox {

namespace {

// Derives the user's status from the time since the last message went out. StatusDue gives it only
// when it differs from what the joint was told, and NextStatusAtMs gives the time of the next
// change.
net::UserStatus StatusAt(const StatusClock& clock, int64_t nowMs) {
  const int64_t quiet = nowMs - clock.activeMs;
  // Tested first, since five quiet minutes also pass the idle limit.
  if (quiet >= AwayAfterMs) return net::UserStatus::Away;
  if (quiet >= IdleAfterMs) return net::UserStatus::Idle;
  return net::UserStatus::Active;
}

}  // namespace

std::optional<net::UserStatus> StatusDue(const StatusClock& clock, int64_t nowMs) {
  const net::UserStatus now = StatusAt(clock, nowMs);
  if (now == clock.told) return std::nullopt;
  return now;
}

int64_t NextStatusAtMs(const StatusClock& clock) {
  switch (clock.told) {
    case net::UserStatus::Active: return clock.activeMs + IdleAfterMs;
    case net::UserStatus::Idle: return clock.activeMs + AwayAfterMs;
    default: return -1;
  }
}

}  // namespace tintbox
