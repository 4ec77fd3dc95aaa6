// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "pen/Pen.h"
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

// The VGA's channel of six bits a step up or down, as eight bits.
uint8_t Stepped(uint8_t eightBits, int step) {
  return EightBitChannel(static_cast<uint8_t>(SixBitChannel(eightBits) + step));
}

// The dialog's letters change one channel of the chosen foreground's colour,
// or after Tab the background's, within 0..63; Enter makes the palette the
// page's in one step with the colours, Esc leaves it as it was.
TEST_F(AnyColorDialogTest, ItsLettersChangeOneOfThePagesSixteenColours) {
  PagePalette own = VgaPalette;
  own[12] = RgbColor{0x10, 0x20, 0xff};
  auto with = [](PagePalette palette, int index, RgbColor colour) {
    palette[static_cast<size_t>(index)] = colour;
    return palette;
  };
  struct Case {
    const char* what;
    PagePalette before;
    Keys keys;
    PagePalette after;
  } cases[] = {
      {"r raises the red of the foreground, Lightgray", VgaPalette, Keys{Ch('r'), Ch('r'), Enter},
       with(VgaPalette, 7, RgbColor{Stepped(0xAA, 2), 0xAA, 0xAA})},
      {"G lowers the green, b raises the blue", VgaPalette, Keys{Ch('G'), Ch('b'), Enter},
       with(VgaPalette, 7, RgbColor{0xAA, Stepped(0xAA, -1), Stepped(0xAA, 1)})},
      {"Tab changes the background's colour instead", VgaPalette, Keys{Tab, Ch('r'), Ch('g'), Enter},
       with(VgaPalette, 0, RgbColor{Stepped(0, 1), Stepped(0, 1), 0})},
      {"no channel goes below 0", VgaPalette, Keys{Tab, Ch('R'), Ch('B'), Enter}, VgaPalette},
      {"nor above 63", VgaPalette, Keys{Left, Left, Left, Left, Left, Left, Left, Left, Ch('b'), Enter},
       VgaPalette},  // White, 63 in every channel
      {"the colour chosen by moving is the one changed", VgaPalette, Keys{Right, Ch('R'), Enter},
       with(VgaPalette, 8, RgbColor{Stepped(0x55, -1), 0x55, 0x55})},
      {"V gives a colour the VGA's back", own, Keys{Right, Right, Right, Right, Right, Ch('v'), Enter}, VgaPalette},
      {"Esc leaves the palette as it was", own, Keys{Ch('r'), Tab, Ch('b'), Esc}, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGrid(Page);
    Page.palette = c.before;
    EditorState.foreColor = 7;
    EditorState.backColor = 0;
    StartEditing();
    Dialog(c.keys);
    EXPECT_FALSE(DialogIsOpen());
    EXPECT_EQ(Page.palette, c.after);
    if (c.after == c.before) continue;
    Run(Keys{Alt('U')});
    EXPECT_EQ(Page.palette, c.before) << "one undo step";
    Run(Keys{Alt('R')});
    EXPECT_EQ(Page.palette, c.after);
  }
}

// The grid shows the colours as they are changed, the page its cells in
// the palette taken, and a click chooses a sample without taking it.
TEST_F(AnyColorDialogTest, TheGridAndThePageShowTheChangedColours) {
  ClearGrid(Page);
  SetCell(1, 1, 2, 0, 'x');  // Green on Black
  StartEditing();
  const auto ownColours = [](int column, int row) {
    const uint32_t cell = static_cast<uint32_t>((row - 1) * ScreenColumns + column - 1);
    return OwnColorsFor(Console.screen.ownColors, cell, Console.screen.cells[cell]);
  };
  // The grid's first sample is at screen column 17, row 4; Green is two samples on.
  Dialog(Keys{Click(17 + 2 * 3 + 1, 4), Ch('r')});
  ASSERT_TRUE(DialogIsOpen());
  EXPECT_EQ(ScreenChar(17 + 2 * 3, 4), '[') << "the click chose Green on Black";
  const RgbColor changed{Stepped(0, 1), 0xAA, 0};
  for (int back : {0, 5, 15}) {
    const OwnColors* own = ownColours(17 + 2 * 3 + 1, 4 + back);
    ASSERT_NE(own, nullptr) << back;
    EXPECT_EQ(own->fore, changed);
  }
  EXPECT_EQ(ownColours(17 + 3 * 3 + 1, 4), nullptr) << "Cyan is the VGA's still";
  ClearGrid(Page);
  SetCell(1, 1, 2, 0, 'x');
  StartEditing();
  Dialog(Keys{Click(17 + 2 * 3 + 1, 4), Ch('r'), Enter});
  EXPECT_EQ(EditorState.foreColor, 2);
  const OwnColors* own = ownColours(1, 1);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->fore, changed) << "the page's cell in the new colour";
}

}  // namespace
}  // namespace tintbox::testing
