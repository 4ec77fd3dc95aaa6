// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/Scrolling.h"

#include <string>

#include "console/KeyCodes.h"
#include "editor/PageView.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

// A mark on every page row: the row's number in its last three digits at
// columns 1..4, in a colour of its own.
uint8_t Digit(int row, int place) { return static_cast<uint8_t>('0' + row / place % 10); }
void MarkRows(int height) {
  SetPageHeight(Page, height);
  for (int r = 1; r <= height; ++r)
    for (int place = 1000, c = 1; place >= 1; place /= 10, ++c)
      SetPageCell(static_cast<uint8_t>(c), static_cast<uint16_t>(r), static_cast<uint8_t>(1 + r % 15), 0,
                  Digit(r, place));
}
// The page row screen row r shows, read from the screen.
int ShownRow(int r) { return std::stoi(ScreenText(1, r, 4)); }

class ScrollingTest : public EditingScreenTest {};

TEST_F(ScrollingTest, TheViewMovesWithinThePageAndGrowsItAtTheBottom) {
  struct Case {
    const char* name;
    int height, viewTop, cursorRow;
    Key key;
    int wantHeight, wantTop, wantCursorRow;
  };
  const Case cases[] = {
      {"Ctrl-Up at the top", 24, 1, 12, Ext(scan::CtrlUp), 24, 1, 12},
      {"Alt-PgUp at the top", 60, 1, 12, Ext(scan::AltPgUp), 60, 1, 12},
      {"Ctrl-Down on 24 rows grows one", 24, 1, 12, Ext(scan::CtrlDown), 25, 2, 11},
      {"Alt-Down is Ctrl-Down", 24, 1, 12, Ext(scan::AltDown), 25, 2, 11},
      {"the cursor row leaving the top", 60, 10, 1, Ext(scan::CtrlDown), 60, 11, 1},
      {"the cursor row leaving the bottom", 60, 10, 24, Ext(scan::CtrlUp), 60, 9, 24},
      {"Alt-Up is Ctrl-Up", 60, 10, 24, Ext(scan::AltUp), 60, 9, 24},
      {"Alt-PgDn inside the page", 100, 1, 24, Ext(scan::AltPgDn), 100, 24, 1},
      {"Alt-PgDn grows to a full view", 30, 1, 5, Ext(scan::AltPgDn), 47, 24, 1},
      {"Alt-PgUp stops at row 1", 60, 10, 20, Ext(scan::AltPgUp), 60, 1, 24},
      {"growth stops at 9,999 rows", 9990, 9967, 12, Ext(scan::AltPgDn), 9999, 9976, 3},
      {"nothing below row 9,999", 9999, 9976, 12, Ext(scan::CtrlDown), 9999, 9976, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartEditing();
    MarkRows(c.height);
    SetViewTop(c.viewTop);
    RepaintCells(1, 1, 80, 24, 'N');
    Place(33, c.cursorRow);
    Run(Keys{c.key});
    EXPECT_EQ(Page.height, c.wantHeight);
    EXPECT_EQ(Page.viewTop, c.wantTop);
    EXPECT_EQ(EditorState.cursorRow, c.wantCursorRow);
    EXPECT_EQ(EditorState.cursorColumn, 33);
    // The screen shows the view, and new rows are blank.
    for (int r = 1; r <= 24; ++r) {
      const int pageRow = c.wantTop + r - 1;
      if (pageRow <= c.height) {
        ASSERT_EQ(ShownRow(r), pageRow) << "screen row " << r;
        ASSERT_EQ(ScreenAttr(1, r), Attr(static_cast<uint8_t>(1 + pageRow % 15), 0));
      } else {
        ASSERT_EQ(ScreenText(1, r, 80), std::string(80, ' ')) << "screen row " << r;
        ASSERT_TRUE(IsBlankCell(Page(1, r)));
      }
    }
  }
}

TEST_F(ScrollingTest, GrowingByScrollingIsOneRowAKeyUpTo9999) {
  Place(1, 24);
  Keys keys;
  for (int i = 0; i < 40; ++i) keys = Keys{keys, Ext(scan::CtrlDown)};
  Run(keys);
  EXPECT_EQ(Page.height, 64);
  EXPECT_EQ(Page.viewTop, 41);
  EXPECT_EQ(Page.At(81, 64).character, ' ');
  EXPECT_TRUE(IsBlankCell(Page.At(80, 65)));  // the blank row below the page
  EXPECT_EQ(ScreenText(3, 25, 7), "( 1,41)");  // page row 24 left the view
}

TEST_F(ScrollingTest, ThePositionShowsThePageRowAndClearsALongerOne) {
  MarkRows(2000);
  SetViewTop(1101);
  Place(40, 12);
  Run(Keys{Ext(scan::Right)});
  EXPECT_EQ(ScreenText(3, 25, 10), "(41,1112)\xB3");
  EXPECT_EQ(ScreenAttr(11, 25), Attr(12, 1));
  Run(Keys{Ext(scan::AltPgUp)});  // page row 1112 leaves the view at the bottom
  EXPECT_EQ(ScreenText(3, 25, 10), "(41,1101)\xB3");
  struct Case {
    int viewTop, cursorRow;
    const char* shown;
  };
  const Case cases[] = {{90, 12, "(41,101) \xB3"}, {1, 12, "(41,12)  \xB3"}, {1, 9, "(41, 9)  \xB3"},
                        {1976, 24, "(41,1999)\xB3"}};
  for (const Case& c : cases) {
    SetViewTop(c.viewTop);
    Place(40, c.cursorRow);
    Run(Keys{Ext(scan::Right)});
    EXPECT_EQ(ScreenText(3, 25, 10), c.shown);
  }
}

TEST_F(ScrollingTest, CtrlEndShowsTheLastUsedRowAtTheBottom) {
  struct Case {
    int height, lastUsed;
    Key key;
    int wantTop, wantCursorRow;
  };
  const Case cases[] = {
      {200, 100, Ext(scan::CtrlEnd), 77, 24},
      {200, 200, Ext(scan::AltEnd), 177, 24},
      {200, 10, Ext(scan::CtrlEnd), 1, 10},
      {24, 1, Ext(scan::CtrlEnd), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastUsed);
    Restart();
    StartEditing();
    SetPageHeight(Page, c.height);
    SetPageCell(7, static_cast<uint16_t>(c.lastUsed), 14, 0, '*');
    SetViewTop(150);
    Place(33, 5);
    Run(Keys{c.key});
    EXPECT_EQ(Page.viewTop, c.wantTop);
    EXPECT_EQ(EditorState.cursorRow, c.wantCursorRow);
    EXPECT_EQ(EditorState.cursorColumn, 33);
    if (c.lastUsed > 1) {
      EXPECT_EQ(ScreenChar(7, c.wantCursorRow), '*');
    }
  }
}

TEST_F(ScrollingTest, TheViewKeysWorkInDrawModeToo) {
  MarkRows(60);
  Place(10, 12);
  Run(Keys{Alt('D'), Ext(scan::AltPgDn), Ext(scan::CtrlDown)});
  EXPECT_TRUE(EditorState.drawMode);
  EXPECT_EQ(Page.viewTop, 25);
  EXPECT_EQ(EditorState.cursorRow, 1);  // page row 12 left the view
  EXPECT_EQ(ShownRow(1), 25);
}

// The editing commands work on the rows the screen shows.
TEST_F(ScrollingTest, TypingAndDeletingActOnTheRowsInView) {
  MarkRows(60);
  SetViewTop(30);
  Place(10, 3);  // page row 32
  Run(Keys{Text("ab"), Ext(scan::Home), Ext(scan::Del), F(1)});
  EXPECT_EQ(Page.At(1, 32).character, 0xDA);  // F1 of set 1 over the deleted first digit
  EXPECT_EQ(Page.At(2, 32).character, '3');  // 0032 lost its first digit
  EXPECT_EQ(Page.At(9, 32).character, 'a');
  EXPECT_EQ(Page.At(10, 32).character, 'b');
  EXPECT_EQ(Page.At(9, 3).character, ' ');
  EXPECT_EQ(ScreenChar(9, 3), 'a');
  EXPECT_EQ(ScreenText(3, 25, 7), "( 2,32)");
}

}  // namespace
}  // namespace tintbox::testing
