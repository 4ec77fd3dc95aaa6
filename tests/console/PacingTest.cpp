// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Pacing.h"

#include <gtest/gtest.h>

namespace tintbox {
namespace {

constexpr int64_t ms = NsPerMs;

TEST(PacingTest, DelaysInARowKeepTheirNominalTotal) {
  // Three 100 ms steps with 3 ms of drawing between them end at 300 ms, not 306.
  int64_t end = DelayDeadline(0, -1, 100);
  EXPECT_EQ(end, 100 * ms);
  end = DelayDeadline(end + 3 * ms, end, 100);
  end = DelayDeadline(end + 3 * ms, end, 100);
  EXPECT_EQ(end, 300 * ms);
}

TEST(PacingTest, ADelayLongAfterTheLastOneOrAfterAKeyStartsNow) {
  EXPECT_EQ(DelayDeadline(1000 * ms, 100 * ms, 75), 1075 * ms);
  EXPECT_EQ(DelayDeadline(1000 * ms, -1, 75), 1075 * ms);
}

TEST(PacingTest, SoftwareBlinkTogglesOnlyWhileWaiting) {
  SoftwareBlink blink;
  EXPECT_FALSE(blink.Tick(10'000 * ms));  // not waiting: no change however late
  EXPECT_TRUE(blink.visible);
  blink.StartWait(0);
  EXPECT_FALSE(blink.Tick(SoftwareBlink::PhaseNs - 1));
  EXPECT_TRUE(blink.Tick(SoftwareBlink::PhaseNs));
  EXPECT_FALSE(blink.visible);
  EXPECT_TRUE(blink.Tick(2 * SoftwareBlink::PhaseNs));
  EXPECT_TRUE(blink.visible);
  EXPECT_TRUE(blink.Tick(3 * SoftwareBlink::PhaseNs));
  blink.EndWait();  // a key came: the cells show for the program's next frames
  EXPECT_TRUE(blink.visible);
  EXPECT_FALSE(blink.Tick(100 * SoftwareBlink::PhaseNs));
}

}  // namespace
}  // namespace tintbox
