// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/CursorMoves.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/ConsoleDevice.h"

namespace tintbox {
namespace {

// The table answers what planning the move answers, from every place (and
// from an unknown one, and after the last column) to every cell, with and
// without the cells between being cheap to write again.
TEST(CursorMovesTest, TheTableGivesThePlannedMoveForEveryPair) {
  const CursorMoveTable table(ScreenColumns, ScreenRows);
  int differing = 0;
  auto check = [&](const CursorPlace& from, int x, int y, unsigned rewrite) {
    const CursorMove planned = PlanCursorMove(from, x, y, ScreenRows, rewrite);
    const CursorMove looked = table.Plan(from, x, y, rewrite);
    const bool same = planned.absolute == looked.absolute && planned.vertical == looked.vertical &&
                      planned.horizontal == looked.horizontal && planned.bytes == looked.bytes;
    if (!same && ++differing <= 5)
      ADD_FAILURE() << "from (" << from.x << "," << from.y << (from.wrapPending ? ", wrap" : "") << ") to (" << x
                    << "," << y << "), rewrite " << rewrite << ": " << looked.bytes << " bytes, planned "
                    << planned.bytes;
  };
  std::vector<CursorPlace> froms{CursorPlace{}};
  for (int y = 0; y < ScreenRows; ++y) {
    froms.push_back(CursorPlace{ScreenColumns - 1, y, true});
    for (int x = 0; x < ScreenColumns; ++x) froms.push_back(CursorPlace{x, y, false});
  }
  for (const CursorPlace& from : froms)
    for (int y = 0; y < ScreenRows; ++y)
      for (int x = 0; x < ScreenColumns; ++x) {
        check(from, x, y, NoRewrite);
        if (y == from.y && x > from.x && x - from.x <= LongestRewrite + 1)
          for (unsigned rewrite = 1; rewrite <= 8; ++rewrite) check(from, x, y, rewrite);
      }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace tintbox
