// SPDX-License-Identifier: GPL-2.0-or-later
// The screen's record of the page's look (its font and letter spacing, for
// the window) follows the Page however it changes, and every cell of the
// view shows it.
#include "editor/PageLook.h"

#include <string>

#include "console/KeyCodes.h"
#include "document/PageEdits.h"
#include "editor/EditSteps.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class PageLookTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    StartEditing();
  }
};

// How many cells of the view's rows show the page.
int PageCellsShown() {
  int shown = 0;
  for (uint32_t i = 0; i < static_cast<uint32_t>(ViewRows * ScreenColumns); ++i) shown += Console.screen.ShowsPage(i);
  return shown;
}

Keys Repeat(const Key& key, int times) {
  Keys keys;
  for (int i = 0; i < times; ++i) keys.keys.push_back(key);
  return keys;
}

SauceRecord EightPixelRecord() {
  SauceRecord record = SauceRecord::Blank();
  SetLetterSpacing(record, SauceLetterSpacing::EightPixels);
  return record;
}

TEST_F(PageLookTest, ALookComesAndGoesWithThePageAndCoversTheView) {
  EXPECT_EQ(Console.screen.pageLook, nullptr);
  EXPECT_TRUE(Console.screen.pageWords.empty());
  // A record of 8-pixel letter spacing given in a step, as the record's
  // dialog gives it: the next key's frame has the look.
  BeginKeyStep(StepKind::Command);
  SetPageRecord(EightPixelRecord(), false);
  EndKeyStep();
  Run(Keys{Right});
  ASSERT_NE(Console.screen.pageLook, nullptr);
  EXPECT_TRUE(Console.screen.pageLook->eightPixels);
  EXPECT_EQ(PageCellsShown(), ViewRows * ScreenColumns);
  // Typing and the line and column commands keep every cell the page's.
  for (const Keys& keys : {Keys{Text("ab")}, Keys{Alt('I')}, Keys{Alt('Y')}, Keys{Ext(scan::AltEquals)}}) {
    Run(keys);
    EXPECT_EQ(PageCellsShown(), ViewRows * ScreenColumns);
  }
  // A menu opened over the page and closed: the page's cells are the page's.
  Run(Keys{Esc, Right, Down, Esc});
  EXPECT_EQ(PageCellsShown(), ViewRows * ScreenColumns);
  // A font of the page's own comes with a page that replaces it, and goes
  // with its undo.
  PageGrid withFont;
  withFont.font = PageFont{8, std::string(256 * 8, '\x18')};
  BeginKeyStep(StepKind::Command);
  ReplacePage(std::move(withFont));
  EndKeyStep();
  Run(Keys{Right});
  ASSERT_NE(Console.screen.pageLook, nullptr);
  EXPECT_EQ(Console.screen.pageLook->fontRows, 8);
  EXPECT_FALSE(Console.screen.pageLook->eightPixels);
  Run(Keys{Alt('U')});
  ASSERT_NE(Console.screen.pageLook, nullptr);
  EXPECT_TRUE(Console.screen.pageLook->fontGlyphs.empty());
  EXPECT_TRUE(IsLookOf(Console.screen.pageLook.get(), Page));
  Run(Repeat(Alt('U'), 5));  // back past the record's step
  EXPECT_EQ(Console.screen.pageLook, nullptr);
  EXPECT_TRUE(Console.screen.pageWords.empty());
}

}  // namespace
}  // namespace tintbox::testing
