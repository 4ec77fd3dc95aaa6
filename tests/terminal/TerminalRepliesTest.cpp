// The terminal's answers to the start-up queries, as the terminals send them.
#include "terminal/TerminalReplies.h"

#include <gtest/gtest.h>

namespace tintbox {
namespace {

TEST(TerminalRepliesTest, TheCursorComesBackAsTheUserHadIt) {
  struct Case {
    int answer;
    bool kitty;
    int restored;
  };
  const Case cases[] = {
      {1, true, 0},    // kitty with no shape set: its configured shape
      {5, true, 5},    // kitty with a shape a program set (a beam)
      {1, false, 1},   // xterm with a blinking block set
      {2, false, 2},   // xterm's steady block
      {6, false, 6},   // VTE with a steady bar
      {-1, false, 0},  // no answer: the terminal's default
      {-1, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CursorStyleToRestore(c.answer, c.kitty), c.restored) << c.answer << " kitty " << c.kitty;
}

}  // namespace
}  // namespace tintbox
