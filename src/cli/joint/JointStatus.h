// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The user's status as a joint is told it: active while messages go out for
// them (strokes, the cursor, the chat, the record), idle after a minute
// without any, away after five.
#include <cstdint>
#include <optional>

#include "net/Messages.h"

namespace tintbox {

constexpr int64_t IdleAfterMs = 60 * 1000;
constexpr int64_t AwayAfterMs = 5 * 60 * 1000;

struct StatusClock {
  int64_t activeMs = 0;                          // when the last message went out
  net::UserStatus told = net::UserStatus::Active;  // what the joint was told last
};

// The status the joint is to be told at this time, when it is not what it
// was told.
std::optional<net::UserStatus> StatusDue(const StatusClock& clock, int64_t nowMs);
// When the next status falls due while nothing goes out; -1 when none will.
int64_t NextStatusAtMs(const StatusClock& clock);

}  // namespace tintbox
