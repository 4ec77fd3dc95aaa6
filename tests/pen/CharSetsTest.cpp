// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "editor/StatusLine.h"
#include "pen/CharSetTable.h"
#include "pen/Pen.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class CharSetsTest : public EditorTest {};

TEST_F(CharSetsTest, FunctionKeyIndexNumbersTheFCtrlFAndAltFKeys) {
  struct Case {
    uint8_t scanCode, expected;
  };
  for (Case c : {Case{scan::F1, 1}, Case{scan::F10, 10}, Case{scan::CtrlF1, 1}, Case{scan::CtrlF10, 10},
                 Case{scan::AltF1, 11}, Case{0x6E, 17}, Case{scan::AltF10, 20},
                 // anything else counts as the first key
                 Case{scan::ShiftF1, 1}, Case{scan::ShiftF10, 1}, Case{0x45, 1}, Case{0x72, 1}, Case{0x00, 1},
                 Case{0xFF, 1}}) {
    EXPECT_EQ(FunctionKeyIndex(c.scanCode), c.expected) << "scan " << int(c.scanCode);
  }
}

TEST_F(CharSetsTest, TableHoldsTheCharactersWhereASlipWouldShow) {
  EXPECT_EQ(CharSets[6][2], 0xF8);  // set 7: degree sign third, then 0xF0 and 0x7F seventh and eighth
  EXPECT_EQ(CharSets[6][6], 0xF0);
  EXPECT_EQ(CharSets[6][7], 0x7F);
  EXPECT_EQ(CharSets[18][6], 'A');  // sets 19 and 20 both hold A
  EXPECT_EQ(CharSets[19][3], 'A');
  EXPECT_EQ(CharSets[15][9], '0');  // the digit row ends with 0
}

TEST_F(CharSetsTest, FKeyAtColumn80OverwritesColumn80AndStaysThere) {
  StartEditing();
  EditorState.cursorColumn = 80;
  Run(Keys{F(1)});
  EXPECT_EQ(Page(80, 12).character, 0xDA);
  EXPECT_EQ(ScreenChar(80, 12), 0xDA);
  EXPECT_EQ(EditorState.cursorColumn, 80);
  Run(Keys{CtrlF(2), F(1)});
  EXPECT_EQ(Page(80, 12).character, 0xC9);
  EXPECT_TRUE(IsBlankCell(Page(79, 12)));
  EXPECT_TRUE(IsBlankCell(Page(1, 13)));  // no wrap to the next row
  EXPECT_EQ(ScreenChar(1, 13), ' ');
}

TEST_F(CharSetsTest, FKeysOverwriteEvenInInsertModeInTheCurrentColours) {
  StartEditing();
  ASSERT_TRUE(EditorState.insertMode);
  SetCell(41, 12, 7, 0, 'Q');
  EditorState.colorPairIndex = 13;
  SetColorPair(13);  // Yellow on Red
  Run(Keys{CtrlF(5), F(5)});
  EXPECT_EQ(Page(40, 12).character, 0xDF);
  EXPECT_EQ(Page(40, 12).fore, 14);
  EXPECT_EQ(Page(40, 12).back, 4);
  EXPECT_EQ(ScreenChar(40, 12), 0xDF);
  EXPECT_EQ(ScreenAttr(40, 12), Attr(14, 4));
  EXPECT_EQ(Page(41, 12).character, 'Q');
  EXPECT_EQ(EditorState.cursorColumn, 41);

  Run(Keys{AltF(10), F(5)});
  EXPECT_EQ(Page(41, 12).character, 'Q');  // set 20's fifth is also a Q, typed over the old one
  EXPECT_EQ(Page(41, 12).fore, 14);
  EXPECT_EQ(Page(42, 12).character, ' ');
}

TEST_F(CharSetsTest, CtrlAndAltFKeysChooseSetsAndShowThemAtOnce) {
  struct Case {
    Key key;
    uint8_t number, first, last;
  };
  StartEditing();
  for (Case c : {Case{AltF(1), 11, 0xE3, 0xFC}, Case{CtrlF(1), 1, 0xDA, 0xC2}, Case{CtrlF(2), 2, 0xC9, 0xCB},
                 Case{CtrlF(10), 10, 0xE0, 0xEE}, Case{AltF(10), 20, 'U', 'Y'}}) {
    SCOPED_TRACE(int(c.number));
    Run(Keys{c.key});
    EXPECT_EQ(EditorState.charSetNumber, c.number);
    EXPECT_EQ(EditorState.charSetChars, CharSets[c.number - 1]);
    EXPECT_EQ(ScreenChar(50, 25), c.first);
    EXPECT_EQ(ScreenChar(78, 25), c.last);
    EXPECT_EQ(ScreenAttr(50, 25), Attr(10, 1));
  }
}

TEST_F(CharSetsTest, ShiftFKeysDoNothing) {
  StartEditing();
  Run(Keys{Ext(scan::ShiftF1), Ext(scan::ShiftF10)});
  EXPECT_TRUE(IsBlankCell(Page(40, 12)));
  EXPECT_EQ(EditorState.cursorColumn, 40);
  EXPECT_EQ(EditorState.charSetNumber, 1);
}

TEST_F(CharSetsTest, SelectCharSetRefusesNumbersOutsideTheTable) {
  SelectCharSet(9);
  SelectCharSet(0);
  SelectCharSet(21);
  EXPECT_EQ(EditorState.charSetNumber, 9);
  EXPECT_EQ(EditorState.charSetChars, CharSets[8]);
}

// The characters the console acts on when written as text (bell, backspace,
// line feed, return) are page characters like any other on an F key.
TEST_F(CharSetsTest, ControlCharactersOfASetAreShownAsGlyphs) {
  StartEditing();
  EditorState.charSetChars = {7, 8, 10, 13, 'e', 'f', 'g', 'h', 'i', 'j'};
  RefreshStatus('4');
  EditorState.cursorColumn = 10;
  EditorState.cursorRow = 12;
  Run(Keys{F(1), F(2), F(3), F(4)});
  EXPECT_TRUE(device.tones.empty());
  const uint8_t controls[] = {7, 8, 10, 13};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Page(10 + k, 12).character, controls[k]);
    EXPECT_EQ(ScreenChar(10 + k, 12), controls[k]);
    EXPECT_EQ(ScreenChar(50 + 3 * k, ScreenRows), controls[k]);  // the status line's list of the set
  }
  EXPECT_EQ(ScreenChar(10, 13), ' ');
  EXPECT_EQ(EditorState.cursorColumn, 14);
}

}  // namespace
}  // namespace tintbox::testing
