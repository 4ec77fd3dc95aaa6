// SPDX-License-Identifier: GPL-2.0-or-later
// The one queue of decoded keys: order kept over any length, the bound, and
// one notice for each run of dropped keys.
#include "terminal/KeyQueue.h"

#include <gtest/gtest.h>

namespace tintbox {
namespace {

Key Numbered(size_t n) { return Key{static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16)}; }

TEST(KeyQueueTest, KeysComeOutInTheOrderTheyWentIn) {
  KeyQueue queue;
  size_t pushed = 0, popped = 0;
  // Short and long stretches, so that the queue fills and empties across its chunks.
  for (size_t burst : {1u, 3u, 1023u, 1024u, 1025u, 5000u, 2u}) {
    for (size_t k = 0; k < burst; ++k) queue.Push(Numbered(pushed++));
    EXPECT_EQ(queue.Size(), pushed - popped);
    for (size_t k = 0; k < burst / 2 + 1 && !queue.Empty(); ++k) {
      const Key key = queue.Pop();
      const Key want = Numbered(popped++);
      ASSERT_TRUE(key.ch == want.ch && key.scan == want.scan && key.flags == want.flags) << popped;
    }
  }
  while (!queue.Empty()) {
    const Key key = queue.Pop();
    const Key want = Numbered(popped++);
    ASSERT_TRUE(key.ch == want.ch && key.scan == want.scan && key.flags == want.flags) << popped;
  }
  EXPECT_EQ(popped, pushed);
}

TEST(KeyQueueTest, PastTheBoundKeysAreDroppedAndEachRunToldOnce) {
  KeyQueue queue(3000);
  EXPECT_FALSE(queue.TakeDropped());
  for (size_t k = 0; k < 3000; ++k) queue.Push(Numbered(k));
  EXPECT_FALSE(queue.TakeDropped()) << "nothing dropped at exactly the bound";
  for (size_t k = 0; k < 100; ++k) queue.Push(Numbered(9));
  EXPECT_EQ(queue.Size(), 3000u);
  EXPECT_TRUE(queue.TakeDropped());
  queue.Pop();
  queue.Push(Numbered(3000));  // room for one again
  queue.Push(Numbered(9));     // the same run of dropped keys: told already
  EXPECT_FALSE(queue.TakeDropped());
  for (size_t k = 1; k <= 3000; ++k) {
    const Key key = queue.Pop();
    ASSERT_EQ(key.ch, Numbered(k).ch) << k;
    ASSERT_EQ(key.scan, Numbered(k).scan) << k;
  }
  EXPECT_TRUE(queue.Empty());
  // Once the queue has run empty, a new run of dropped keys is told anew.
  for (size_t k = 0; k < 3001; ++k) queue.Push(Numbered(k));
  EXPECT_TRUE(queue.TakeDropped());
  EXPECT_FALSE(queue.TakeDropped());
}

}  // namespace
}  // namespace tintbox
