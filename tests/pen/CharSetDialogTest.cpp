// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "pen/CharSetTable.h"
#include "pen/Pen.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

// Inside the frame, column c and row r are screen column c + 1 and row r + 1;
// set k is listed on screen row k + 2.
int SetScreenRow(int number) { return number + 2; }

class CharSetDialogTest : public EditorTest {
 protected:
  void Dialog(const Keys& keys) { Run(Keys{Alt('F'), keys}); }
  static bool DialogIsOpen() { return ScreenText(23, 1, 35) == " Select Function Key Character Set "; }
  static bool IsHighlighted(int number) {
    return ScreenChar(41, SetScreenRow(number)) == 0x12 && ScreenAttr(41, SetScreenRow(number)) == Attr(11, 1) &&
           ScreenChar(79, SetScreenRow(number)) == 0x12 && ScreenAttr(60, SetScreenRow(number)) >> 4 == 1;
  }
};

TEST_F(CharSetDialogTest, ShowsTheTextsTheArrowBoxAndEverySet) {
  SelectCharSet(1);
  Dialog(Keys{});
  ASSERT_TRUE(DialogIsOpen());
  EXPECT_EQ(ScreenAttr(23, 1), Attr(15, 0));
  EXPECT_EQ(ScreenChar(1, 1), 0xDA);
  EXPECT_EQ(ScreenAttr(1, 1), Attr(3, 0));
  EXPECT_EQ(ScreenText(3, 3, 28), "TINT-BOX offers 20 different");
  EXPECT_EQ(ScreenAttr(3, 3), Attr(3, 0));
  EXPECT_EQ(ScreenAttr(12, 3), Attr(15, 0));
  // The list is drawn after the texts, and set 2's label covers the end of "extended".
  EXPECT_EQ(ScreenText(3, 4, 37), "character sets to make extend CTRL-F2");
  EXPECT_EQ(ScreenText(3, 5, 29), "characters more accessable to");
  EXPECT_EQ(ScreenText(3, 6, 18), "your graphic file.");
  EXPECT_EQ(ScreenAttr(3, 6), Attr(15, 0));
  EXPECT_EQ(ScreenText(5, 13, 25), "Use cursor keys to select");
  EXPECT_EQ(ScreenAttr(5, 13), Attr(9, 0));

  // The arrow box: ↑, ← · →, ↓ in White on Lightgray, the dot Lightgreen.
  EXPECT_EQ(ScreenChar(12, 15), 0xDA);
  EXPECT_EQ(ScreenText(15, 17, 5), "\x1b \xfa \x1a");
  EXPECT_EQ(ScreenAttr(15, 17), Attr(15, 7));
  EXPECT_EQ(ScreenAttr(17, 17), Attr(10, 7));
  EXPECT_EQ(ScreenChar(17, 16), 0x18);
  EXPECT_EQ(ScreenChar(17, 18), 0x19);
  EXPECT_EQ(ScreenAttr(17, 18), Attr(15, 7));

  // Labels: Ctrl in Lightgreen, Alt in Lightcyan, and set 19's reads ALT=F9.
  EXPECT_EQ(ScreenText(32, SetScreenRow(10), 10), " CTRL-F10 ");
  EXPECT_EQ(ScreenAttr(33, SetScreenRow(10)), Attr(10, 0));
  EXPECT_EQ(ScreenText(32, SetScreenRow(19), 10), " ALT=F9   ");
  EXPECT_EQ(ScreenText(32, SetScreenRow(18), 10), " ALT-F8   ");
  EXPECT_EQ(ScreenAttr(33, SetScreenRow(19)), Attr(11, 0));

  // Each row: its number in Yellow, then its ten characters in White, three apart.
  for (int number = 2; number <= CharSetCount; ++number) {
    SCOPED_TRACE(number);
    int row = SetScreenRow(number);
    EXPECT_EQ(ScreenText(42, row, 7), number < 10 ? "   " + std::to_string(number) + "   "
                                                   : "  " + std::to_string(number) + "   ");
    EXPECT_EQ(ScreenAttr(45, row), Attr(14, 0));
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(ScreenChar(49 + 3 * i, row), CharSets[number - 1][i]);
      EXPECT_EQ(ScreenAttr(49 + 3 * i, row), Attr(15, 0));
    }
    EXPECT_EQ(ScreenText(77, row, 2), "  ");
  }
  EXPECT_TRUE(IsHighlighted(1));
  EXPECT_EQ(ScreenAttr(45, SetScreenRow(1)), Attr(14, 1));
  EXPECT_EQ(ScreenAttr(49, SetScreenRow(1)), Attr(15, 1));
  EXPECT_FALSE(IsHighlighted(2));
}

TEST_F(CharSetDialogTest, MovementWrapsAndLeftAndRightActLikeUpAndDown) {
  struct Case {
    uint8_t start;
    Key key;
    uint8_t expected;
  };
  const Case cases[] = {{1, Up, 20},  {20, Down, 1}, {1, Left, 20}, {20, Right, 1},
                        {5, Up, 4},   {5, Down, 6},  {5, Left, 4},  {5, Right, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << int(c.start) << " scan " << int(c.key.scan));
    SelectCharSet(c.start);
    Dialog(Keys{c.key, Enter});
    EXPECT_FALSE(DialogIsOpen());
    EXPECT_EQ(EditorState.charSetNumber, c.expected);
    EXPECT_EQ(EditorState.charSetChars, CharSets[c.expected - 1]);
  }
}

TEST_F(CharSetDialogTest, MovingShowsTheHighlightedSetOnTheStatusLine) {
  StartEditing();
  Dialog(Keys{Up});
  EXPECT_TRUE(IsHighlighted(20));
  EXPECT_FALSE(IsHighlighted(1));
  EXPECT_EQ(ScreenText(41, SetScreenRow(1), 2), "  ");
  EXPECT_EQ(EditorState.charSetNumber, 20);
  EXPECT_EQ(ScreenChar(50, 25), 'U');
  EXPECT_EQ(ScreenAttr(17, 16), 0xFD);  // the pressed arrow blinks
  EXPECT_EQ(ScreenAttr(17, 18), Attr(15, 7));
}

TEST_F(CharSetDialogTest, AltF7InsideTheDialogJumpsToSet17AndMakesItCurrent) {
  StartEditing();
  SelectCharSet(2);
  Dialog(Keys{AltF(7)});
  ASSERT_TRUE(DialogIsOpen());
  EXPECT_TRUE(IsHighlighted(17));
  EXPECT_FALSE(IsHighlighted(2));
  EXPECT_EQ(EditorState.charSetNumber, 17);
  EXPECT_EQ(EditorState.charSetChars, CharSets[16]);
  EXPECT_EQ(ScreenChar(50, 25), '!');
  EXPECT_EQ(ScreenChar(78, 25), ')');
}

TEST_F(CharSetDialogTest, EscRestoresTheSetFromBeforeAndEnterKeepsTheHighlightedOne) {
  struct Case {
    Key closing;
    uint8_t expected;
  };
  // Extended keys whose scan codes are 27 and 13 close the dialog as Esc and Enter do.
  for (Case c : {Case{Esc, 3}, Case{Ext(scan::AltRightBracket), 3}, Case{Enter, 12}, Case{Ext(13), 12}}) {
    SCOPED_TRACE(::testing::Message() << "key " << int(c.closing.ch) << "/" << int(c.closing.scan));
    SelectCharSet(3);
    StartEditing();
    Dialog(Keys{Down, CtrlF(8), AltF(2), c.closing});
    EXPECT_FALSE(DialogIsOpen());
    EXPECT_EQ(EditorState.charSetNumber, c.expected);
    EXPECT_EQ(EditorState.charSetChars, CharSets[c.expected - 1]);
    EXPECT_EQ(ScreenChar(50, 25), CharSets[c.expected - 1][0]);
    EXPECT_EQ(ScreenChar(78, 25), CharSets[c.expected - 1][9]);
  }
}

TEST_F(CharSetDialogTest, OrdinaryKeysAreIgnored) {
  SelectCharSet(4);
  // 'H' and 'P' are the codes of Up and Down, but as characters they do not move.
  Dialog(Keys{Text("xHP7 ")});
  EXPECT_TRUE(DialogIsOpen());
  EXPECT_TRUE(IsHighlighted(4));
  EXPECT_EQ(EditorState.charSetNumber, 4);
}

TEST_F(CharSetDialogTest, InsInsideTheDialogChangesTheEditorsInsertMode) {
  StartEditing();
  Dialog(Keys{Ins, Esc});
  EXPECT_FALSE(EditorState.insertMode);
  ASSERT_EQ(device.frames.size(), 1u);
  const ScreenImage& flash = device.frames[0].screen;
  EXPECT_EQ(FrameText(flash, 6, 23, 12), " INSERT OFF ");
  EXPECT_EQ(FrameAttr(flash, 6, 23), Attr(15, 4));
  EXPECT_EQ(FrameText(flash, 23, 1, 35), " Select Function Key Character Set ");
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
}

TEST_F(CharSetDialogTest, TheCursorShowsTheInsertModeWhileTheDialogWaits) {
  struct Case {
    Keys keys;
    bool insertMode;
    uint16_t shape;
  };
  const Case cases[] = {
      {Keys{}, true, CursorInsert},
      {Keys{Down}, true, CursorInsert},
      {Keys{CtrlF(5)}, false, CursorOverwrite},
      {Keys{Ins}, false, CursorInsert},  // Ins turned insert mode on
  };
  for (const Case& c : cases) {
    Restart();
    EditorState.insertMode = c.insertMode;
    StartEditing();
    Dialog(c.keys);
    ASSERT_TRUE(DialogIsOpen());
    EXPECT_EQ(Console.screen.cursorShape, c.shape);
    EXPECT_EQ(device.shown.cursorShape, c.shape);
  }
}

TEST_F(CharSetDialogTest, ClosingPutsBackTheScreenExactly) {
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column)
      SetCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), static_cast<uint8_t>((column + row) % 16),
              static_cast<uint8_t>(row % 8), static_cast<uint8_t>('!' + (column * 7 + row) % 90));
  RepaintCells(1, 1, 80, 24, 'N');
  StartEditing();
  const auto before = Console.screen.cells;
  Dialog(Keys{Down, AltF(3), Up, Esc});
  EXPECT_EQ(Console.screen.cells, before);
  EXPECT_EQ(Console.textAttr, Attr(7, 0));
  EXPECT_EQ(WhereX(), 40);
  EXPECT_EQ(WhereY(), 12);
}

}  // namespace
}  // namespace tintbox::testing
