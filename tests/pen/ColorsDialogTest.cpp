// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>

#include "console/ColorPairTable.h"
#include "console/KeyCodes.h"
#include "pen/Pen.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

// Inside the frame, column c and row r are screen column c + 1 and row r + 1.
constexpr int ReadoutColumn = 36, ReadoutRow = 23;

class ColorsDialogTest : public EditorTest {
 protected:
  void UsePair(uint8_t index) {
    EditorState.colorPairIndex = index;
    SetColorPair(index);
  }
  // Opens the dialog from the main loop and feeds it the keys.
  void Dialog(const Keys& keys) { Run(Keys{Alt('A'), keys}); }
  static bool DialogIsOpen() { return ScreenChar(1, 1) == 0xDA && ScreenText(29, 1, 23) == " Select Current Colors "; }
};

TEST_F(ColorsDialogTest, ListsEveryLabelAtItsPlaceInItsOwnColours) {
  StartEditing();
  Dialog(Keys{});
  ASSERT_TRUE(DialogIsOpen());
  EXPECT_EQ(ScreenAttr(29, 1), Attr(15, 0));
  EXPECT_EQ(ScreenAttr(1, 1), Attr(3, 0));
  for (int i = 0; i < ColorPairCount; ++i) {
    SCOPED_TRACE(i);
    int column = (i < 18 ? 5 : 49) + 1;
    int row = i % 18 + 3;
    EXPECT_EQ(ScreenText(column, row, 26), ColorPairs[i].label);
    EXPECT_EQ(ScreenAttr(column, row), Attr(ColorPairs[i].fore, ColorPairs[i].back));
    EXPECT_EQ(ScreenAttr(column + 25, row), Attr(ColorPairs[i].fore, ColorPairs[i].back));
  }
  // Rows where a slip in the table would show.
  EXPECT_EQ(ScreenText(6, 6, 26), "   Magenta on  Black      ");
  EXPECT_EQ(ScreenAttr(6, 20), Attr(4, 6));  // Red on Brown, foot of the left column
  EXPECT_EQ(ScreenText(50, 14, 26), "   Lightblue on Lightgray ");
  EXPECT_EQ(ScreenAttr(50, 20), Attr(15, 3));
  EXPECT_EQ(ScreenText(7, 22, 24), "Use cursor keys to move.");
  EXPECT_EQ(ScreenText(8, 23, 22), "[Enter] selects color.");
  EXPECT_EQ(ScreenAttr(8, 23), Attr(15, 0));
  EXPECT_EQ(Console.screen.cursorShape, CursorHidden);
}

TEST_F(ColorsDialogTest, ReadoutAlwaysShowsTwoDigits) {
  for (auto [index, text] : {std::pair<uint8_t, const char*>{7, "Color: 07 "}, {23, "Color: 23 "}}) {
    SetUp();  // the dialog is left open: start each case afresh
    UsePair(index);
    Dialog(Keys{});
    EXPECT_EQ(ScreenText(ReadoutColumn, ReadoutRow, 10), text);
    EXPECT_EQ(ScreenAttr(ReadoutColumn, ReadoutRow), Attr(15, 0));
  }
}

TEST_F(ColorsDialogTest, MovementWrapsUpAndDownAndCrossesColumnsLeftAndRight) {
  struct Case {
    uint8_t start;
    Key key;
    uint8_t expected;
  };
  const Case cases[] = {
      {0, Up, 35},   {35, Down, 0},    {17, Down, 18}, {18, Up, 17},     {5, Up, 4},      {5, Down, 6},
      {3, Right, 21}, {21, Left, 3},   {17, Right, 35}, {18, Left, 0},   {3, Left, 3},    {21, Right, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << int(c.start) << " scan " << int(c.key.scan));
    UsePair(c.start);
    Dialog(Keys{c.key, Enter});
    EXPECT_EQ(EditorState.colorPairIndex, c.expected);
    EXPECT_EQ(EditorState.foreColor, ColorPairs[c.expected].fore);
    EXPECT_EQ(EditorState.backColor, ColorPairs[c.expected].back);
  }
}

TEST_F(ColorsDialogTest, RefusedMoveRedrawsTheMarkerInPlace) {
  UsePair(3);  // left column, inner row 5
  Dialog(Keys{Left});
  EXPECT_EQ(ScreenText(34, 6, 5), "<--\x1d\x12");
  EXPECT_EQ(ScreenAttr(34, 6), Attr(15, 0));
  EXPECT_EQ(ScreenText(ReadoutColumn, ReadoutRow, 9), "Color: 03");
}

TEST_F(ColorsDialogTest, MovingShowsTheHighlightedPairBeforeItIsChosen) {
  const std::string rightMarker = "\x12\x1d-->";
  UsePair(3);
  StartEditing();
  Dialog(Keys{Right});
  EXPECT_EQ(ScreenText(34, 6, 5), std::string(5, ' '));
  EXPECT_EQ(ScreenText(43, 6, 5), rightMarker);
  EXPECT_EQ(ScreenText(ReadoutColumn, ReadoutRow, 9), "Color: 21");
  EXPECT_EQ(ScreenAttr(15, 25), Attr(7, 1));  // the status sample previews Lightgray on Blue
  EXPECT_EQ(EditorState.foreColor, 7);
  EXPECT_EQ(EditorState.backColor, 1);
  EXPECT_EQ(EditorState.colorPairIndex, 3);
  EXPECT_TRUE(DialogIsOpen());
}

TEST_F(ColorsDialogTest, EscRestoresThePairFromBeforeAndEnterKeepsTheHighlightedOne) {
  struct Case {
    Key closing;
    uint8_t expected;
  };
  // Extended keys whose scan codes are 27 and 13 close the dialog as Esc and Enter do.
  for (Case c : {Case{Esc, 0}, Case{Ext(scan::AltRightBracket), 0}, Case{Enter, 2}, Case{Ext(13), 2}}) {
    SCOPED_TRACE(::testing::Message() << "key " << int(c.closing.ch) << "/" << int(c.closing.scan));
    UsePair(0);
    StartEditing();
    Dialog(Keys{Down, Down, c.closing});
    EXPECT_FALSE(DialogIsOpen());
    EXPECT_EQ(EditorState.colorPairIndex, c.expected);
    EXPECT_EQ(EditorState.foreColor, ColorPairs[c.expected].fore);
    EXPECT_EQ(EditorState.backColor, ColorPairs[c.expected].back);
    EXPECT_EQ(ScreenAttr(15, 25), Attr(ColorPairs[c.expected].fore, ColorPairs[c.expected].back));
  }
}

TEST_F(ColorsDialogTest, EnterWithoutMovingKeepsThePairAndRefreshesTheColours) {
  UsePair(12);  // White on Red
  StartEditing();
  Dialog(Keys{Enter});
  EXPECT_EQ(EditorState.colorPairIndex, 12);
  EXPECT_EQ(ScreenAttr(15, 25), Attr(15, 4));
  EXPECT_EQ(Console.textAttr, Attr(15, 4));
  EXPECT_EQ(Console.screen.cursorShape, CursorInsert);
}

TEST_F(ColorsDialogTest, AfterEachKeyTheCursorShowsTheInsertMode) {
  struct Case {
    Keys keys;
    bool insertMode;
    uint16_t shape;  // while the dialog waits for the next key
  };
  const Case cases[] = {
      {Keys{Down}, true, CursorInsert},
      {Keys{Text("x")}, true, CursorInsert},
      {Keys{Down}, false, CursorOverwrite},
      {Keys{Ins}, true, CursorOverwrite},  // Ins turned insert mode off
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

TEST_F(ColorsDialogTest, OrdinaryKeysAreIgnored) {
  UsePair(5);
  // 'H' and 'P' are the codes of Up and Down, but as characters they do not move.
  Dialog(Keys{Text("x5HP ")});
  EXPECT_TRUE(DialogIsOpen());
  EXPECT_EQ(ScreenText(ReadoutColumn, ReadoutRow, 9), "Color: 05");
  EXPECT_EQ(ScreenText(34, 8, 5), "<--\x1d\x12");
  EXPECT_EQ(EditorState.foreColor, 10);
  EXPECT_EQ(EditorState.colorPairIndex, 5);
}

TEST_F(ColorsDialogTest, InsInsideTheDialogChangesTheEditorsInsertMode) {
  StartEditing();
  SetCell(41, 12, 7, 0, 'Q');
  Dialog(Keys{Ins, Enter, Text("Z")});
  EXPECT_FALSE(EditorState.insertMode);
  ASSERT_EQ(device.frames.size(), 1u);
  const ScreenImage& flash = device.frames[0].screen;
  EXPECT_EQ(device.frames[0].ms, 75u);
  EXPECT_EQ(FrameText(flash, 67, 23, 12), " INSERT OFF ");
  EXPECT_EQ(FrameAttr(flash, 67, 23), Attr(15, 4));
  EXPECT_EQ(FrameText(flash, 29, 1, 23), " Select Current Colors ");  // inside the dialog
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
  EXPECT_EQ(Page(40, 12).character, 'Z');
  EXPECT_EQ(Page(41, 12).character, 'Q');  // overwritten, not pushed right
}

// Fills every page cell with a different character and colour, so that a
// misplaced restore shows.
void PaintBusyPage() {
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column)
      SetCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), static_cast<uint8_t>((column + row) % 16),
              static_cast<uint8_t>(row % 8), static_cast<uint8_t>('!' + (column * 7 + row) % 90));
  RepaintCells(1, 1, 80, 24, 'N');
}

TEST_F(ColorsDialogTest, ClosingPutsBackTheScreenExactly) {
  PaintBusyPage();
  StartEditing();
  const auto before = Console.screen.cells;
  Dialog(Keys{Down, Right, Ins, Esc});
  EXPECT_EQ(Console.screen.cells, before);

  Dialog(Keys{Down, Enter});
  auto after = Console.screen.cells;
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 24 * 80, after.begin()));
}

}  // namespace
}  // namespace tintbox::testing
