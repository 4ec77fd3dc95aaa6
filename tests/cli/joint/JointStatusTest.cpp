// SPDX-License-Identifier: GPL-2.0-or-later
// The user's status as a joint is told it, over a quiet time: active, idle
// after a minute, away after five; each told once, and active again at once.
#include <gtest/gtest.h>

#include "cli/joint/JointStatus.h"

namespace tintbox::testing {
namespace {

using net::UserStatus;

TEST(JointStatusTest, EachStatusFallsDueOnceAtItsTime) {
  struct Case {
    UserStatus told;
    int64_t quietMs;
    std::optional<UserStatus> due;
  };
  const Case cases[] = {
      {UserStatus::Active, 0, std::nullopt},
      {UserStatus::Active, IdleAfterMs - 1, std::nullopt},
      {UserStatus::Active, IdleAfterMs, UserStatus::Idle},
      // A wait that slept past both says away at once, not idle first.
      {UserStatus::Active, AwayAfterMs, UserStatus::Away},
      {UserStatus::Idle, IdleAfterMs, std::nullopt},
      {UserStatus::Idle, AwayAfterMs - 1, std::nullopt},
      {UserStatus::Idle, AwayAfterMs, UserStatus::Away},
      {UserStatus::Away, 10 * AwayAfterMs, std::nullopt},
      // A message went out after idle or away: active again.
      {UserStatus::Idle, 0, UserStatus::Active},
      {UserStatus::Away, 1000, UserStatus::Active},
  };
  const int64_t active = 5'000'000;
  for (const Case& c : cases) {
    const StatusClock clock{active, c.told};
    EXPECT_EQ(StatusDue(clock, active + c.quietMs), c.due)
        << "told " << static_cast<int>(c.told) << ", quiet for " << c.quietMs << " ms";
  }
}

TEST(JointStatusTest, TheWaitEndsWhenTheNextStatusFallsDue) {
  const int64_t active = 7'000;
  EXPECT_EQ(NextStatusAtMs({active, UserStatus::Active}), active + IdleAfterMs);
  EXPECT_EQ(NextStatusAtMs({active, UserStatus::Idle}), active + AwayAfterMs);
  EXPECT_EQ(NextStatusAtMs({active, UserStatus::Away}), -1);
  // Walked along its own wake-ups, the clock tells idle, then away, then nothing.
  StatusClock clock{active, UserStatus::Active};
  std::vector<UserStatus> told;
  for (int64_t at = NextStatusAtMs(clock); at >= 0; at = NextStatusAtMs(clock)) {
    std::optional<UserStatus> due = StatusDue(clock, at);
    ASSERT_TRUE(due) << "woken at " << at << " with nothing to tell";
    told.push_back(*due);
    clock.told = *due;
  }
  EXPECT_EQ(told, (std::vector<UserStatus>{UserStatus::Idle, UserStatus::Away}));
}

}  // namespace
}  // namespace tintbox::testing
