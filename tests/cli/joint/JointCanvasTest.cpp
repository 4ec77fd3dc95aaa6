// SPDX-License-Identifier: GPL-2.0-or-later
// A page's record as a joint holds it, each way: text in UTF-8, comment
// lines one a line, the font and its letter spacing, and no record made out
// of nothing.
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

TEST(JointCanvasTest, TheFontAndItsSpacingGoBothWaysAndTheVgasNeedsNoRecord) {
  PageGrid page;
  EXPECT_EQ(FontNameOfPage(page), "IBM VGA");
  EXPECT_FALSE(NinePixelsOfPage(page));
  PutFontNameOnPage("IBM VGA", page);
  PutNinePixelsOnPage(false, page);
  EXPECT_FALSE(page.sauce) << "the joint's defaults made a record";

  PutFontNameOnPage("Amiga Topaz 1+", page);
  ASSERT_TRUE(page.sauce);
  EXPECT_EQ(std::string(page.sauce->fontName.data(), 15), std::string("Amiga Topaz 1+\0", 15));
  EXPECT_EQ(FontNameOfPage(page), "Amiga Topaz 1+");

  page.sauce->flags = SauceIceFlag;
  PutNinePixelsOnPage(true, page);
  EXPECT_EQ(LetterSpacingOf(*page.sauce), SauceLetterSpacing::NinePixels);
  EXPECT_TRUE(NinePixelsOfPage(page));
  PutNinePixelsOnPage(false, page);
  EXPECT_EQ(LetterSpacingOf(*page.sauce), SauceLetterSpacing::EightPixels) << "8 pixels is said, not left unsaid";
  EXPECT_EQ(page.sauce->flags & SauceIceFlag, SauceIceFlag) << "the other flags changed";

  // A record that names no font has the VGA's.
  SetSauceFontName(page.sauce->fontName, "");
  EXPECT_EQ(FontNameOfPage(page), "IBM VGA");

  // A name over the record's 22 bytes is cut, and reads the same put back.
  PutFontNameOnPage(std::string(30, 'f'), page);
  const std::string kept = FontNameOfPage(page);
  EXPECT_EQ(kept, std::string(SauceFontNameBytes, 'f'));
  PutFontNameOnPage(kept, page);
  EXPECT_EQ(FontNameOfPage(page), kept);
}

TEST(JointCanvasTest, ACanvasCarriesThePagesFontBothWays) {
  PageGrid page;
  PutFontNameOnPage("IBM VGA50", page);
  PutNinePixelsOnPage(true, page);
  const net::Canvas canvas = CanvasOfPage(page);
  EXPECT_EQ(canvas.fontName, "IBM VGA50");
  EXPECT_TRUE(canvas.use9pxFont);

  PageGrid back;
  std::string reason;
  ASSERT_TRUE(PutCanvasOnPage(canvas, back, reason)) << reason;
  EXPECT_EQ(FontNameOfPage(back), "IBM VGA50");
  EXPECT_TRUE(NinePixelsOfPage(back));

  // A canvas of the defaults gives a page with no record.
  PageGrid plain;
  ASSERT_TRUE(PutCanvasOnPage(CanvasOfPage(PageGrid{}), plain, reason)) << reason;
  EXPECT_FALSE(plain.sauce);
}

}  // namespace
}  // namespace tintbox::testing
