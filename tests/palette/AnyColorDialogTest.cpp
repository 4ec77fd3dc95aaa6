// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "palette/Palette.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class AnyColorDialogTest : public EditorTest {
 protected:
  void Dialog(const Keys& keys) { Run(Keys{Alt('P'), keys}); }
  static bool DialogIsOpen() { return ScreenChar(1, 1) == 0xDA && ScreenText(35, 1, 12) == " Any Colour "; }
};

TEST_F(AnyColorDialogTest, EnterTakesTheChosenColoursAndEscKeepsTheOld) {
  struct Case {
    const char* what;
    Keys keys;
    uint8_t fore, back;
    bool bright;
  } cases[] = {
      {"right twice, down once", Keys{Right, Right, Down, Enter}, 9, 1, false},
      {"left once", Keys{Left, Enter}, 6, 0, false},
      {"right wraps to Black", Keys{Right, Right, Right, Right, Right, Right, Right, Right, Right, Enter}, 0, 0, false},
      {"up wraps to background 15, which is bright", Keys{Up, Enter}, 7, 15, true},
      {"Esc keeps the colours", Keys{Right, Up, Esc}, 7, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorState.foreColor = 7;
    EditorState.backColor = 0;
    ClearGrid(Page);
    SetBrightBackgrounds(false);
    StartEditing();
    Dialog(c.keys);
    EXPECT_FALSE(DialogIsOpen());
    EXPECT_EQ(EditorState.foreColor, c.fore);
    EXPECT_EQ(EditorState.backColor, c.back);
    EXPECT_EQ(Page.brightBackgrounds, c.bright);
    EXPECT_EQ(Console.screen.brightBackgrounds, c.bright);
  }
}

TEST_F(AnyColorDialogTest, TheGridShowsEachPairInItsColoursAndMarksTheChosenOne) {
  EditorState.foreColor = 4;
  EditorState.backColor = 2;
  StartEditing();
  Dialog(Keys{});
  ASSERT_TRUE(DialogIsOpen());
  // Inside the frame the grid starts at column 16, row 3: screen column 17, row 4.
  for (int back = 0; back < 16; ++back)
    for (int fore = 0; fore < 16; ++fore)
      ASSERT_EQ(ScreenAttr(17 + fore * 3 + 1, 4 + back), Attr(fore, back)) << fore << "/" << back;
  EXPECT_EQ(ScreenChar(17 + 4 * 3, 4 + 2), '[');
  EXPECT_EQ(ScreenChar(17 + 4 * 3 + 2, 4 + 2), ']');
}

}  // namespace
}  // namespace tintbox::testing
