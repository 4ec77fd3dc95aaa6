// SPDX-License-Identifier: GPL-2.0-or-later
// A page's record as a joint holds it, each way: text in UTF-8, comment
// lines one a line, and no record made out of nothing.
#include <gtest/gtest.h>

#include "cli/joint/JointCanvas.h"
#include "document/SauceFields.h"

namespace tintbox::testing {
namespace {

TEST(JointCanvasTest, ARecordGoesToTheJointAndComesBackTheSame) {
  PageGrid page;
  // UTF-8 of CP437 glyphs, and two comment lines.
  const CanvasSauce sauce{"Caf\u00e9 \u2591\u2592", "ro", "blocktronics", "first line\nsecond line"};
  PutSauceOnPage(sauce, page);
  ASSERT_TRUE(page.sauce);
  EXPECT_EQ(SauceText(page.sauce->title), "Caf\x82 \xB0\xB1");
  ASSERT_EQ(page.sauce->comments.size(), 2u);
  EXPECT_EQ(SauceText(page.sauce->comments[1].data(), page.sauce->comments[1].size()), "second line");
  EXPECT_EQ(SauceOfPage(page), sauce);
}

TEST(JointCanvasTest, ABlankRecordMakesNoneAndEmptiesOneThatIsThere) {
  PageGrid page;
  PutSauceOnPage(CanvasSauce{}, page);
  EXPECT_FALSE(page.sauce) << "a page without a record got one with nothing in it";
  EXPECT_EQ(SauceOfPage(page), CanvasSauce{});

  SauceRecord record = SauceRecord::Blank();
  SetSauceText(record.title, "old");
  SetSauceFontName(record.fontName, "IBM VGA");
  page.sauce = record;
  PutSauceOnPage(CanvasSauce{}, page);
  ASSERT_TRUE(page.sauce);
  EXPECT_EQ(SauceText(page.sauce->title), "");
  EXPECT_EQ(SauceText(page.sauce->fontName), "IBM VGA") << "the fields a joint does not hold changed";
}

TEST(JointCanvasTest, TextCodePage437CannotHoldIsCutAndKeptAsThePageHasIt) {
  PageGrid page;
  // Over the 35 bytes of a title, with a character code page 437 lacks.
  const std::string title = std::string(40, 'x') + "\u20ac";
  PutSauceOnPage(CanvasSauce{"\u20ac" + title, "", "", ""}, page);
  const CanvasSauce kept = SauceOfPage(page);
  EXPECT_EQ(kept.title, "?" + std::string(SauceTitleBytes - 1, 'x'));
  // What the page holds is stable: put back, it reads the same.
  PutSauceOnPage(kept, page);
  EXPECT_EQ(SauceOfPage(page), kept);
}

}  // namespace
}  // namespace tintbox::testing
