// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/LinesColumns.h"

#include <string>

#include "console/KeyCodes.h"
#include "editor/PageView.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

// Every cell of the page different: a letter per column, colours per row.
Cell Original(int column, int row) {
  if (column < 1 || column > 80 || row < 1 || row > 24) return Cell{7, 0, ' '};
  return Cell{static_cast<uint8_t>(row % 16), static_cast<uint8_t>(row % 8),
              static_cast<uint8_t>('!' + (column + row) % 90)};
}

class LinesColumnsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    StartEditing();
    for (int c = 1; c <= 80; ++c)
      for (int r = 1; r <= 24; ++r) {
        Cell cell = Original(c, r);
        SetCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r), cell.fore, cell.back, cell.character);
      }
    RepaintCells(1, 1, 80, 24, 'N');
    statusLine = ScreenText(10, 25, 71);  // all but the cursor position
  }

  // The page holds at (c, r) what was at from(c, r), and the screen shows the page.
  template <typename From>
  void ExpectPageAndScreen(From from) {
    for (int r = 1; r <= 24; ++r) {
      for (int c = 1; c <= 80; ++c) {
        Cell want = from(c, r);
        const Cell& got = Page(c, r);
        ASSERT_EQ(got.character, want.character) << "cell " << c << "," << r;
        ASSERT_EQ(got.fore, want.fore) << "cell " << c << "," << r;
        ASSERT_EQ(got.back, want.back) << "cell " << c << "," << r;
        ASSERT_EQ(ScreenChar(c, r), want.character) << "screen " << c << "," << r;
        ASSERT_EQ(ScreenAttr(c, r), Attr(want.fore, want.back)) << "screen " << c << "," << r;
      }
    }
    EXPECT_EQ(ScreenText(10, 25, 71), statusLine);
  }

  std::string statusLine;
};

TEST_F(LinesColumnsTest, DeleteLineMovesTheRowsBelowUpAndBlanksRow24) {
  for (int y : {1, 12, 23, 24}) {
    SetUp();
    Place(30, y);
    Run(Keys{Alt('Y')});
    ExpectPageAndScreen([y](int c, int r) { return r == 24 ? Original(0, 0) : Original(c, r < y ? r : r + 1); });
    EXPECT_EQ(EditorState.cursorRow, y);
    EXPECT_EQ(EditorState.cursorColumn, 30);
  }
}

TEST_F(LinesColumnsTest, InsertLineMovesTheRowsDownAndBlanksTheCursorRow) {
  for (int y : {1, 12, 23, 24}) {
    SetUp();
    Place(30, y);
    Run(Keys{Alt('I')});
    ExpectPageAndScreen([y](int c, int r) { return r == y ? Original(0, 0) : Original(c, r < y ? r : r - 1); });
    EXPECT_EQ(EditorState.cursorRow, y);
  }
}

TEST_F(LinesColumnsTest, DeleteColumnPullsTheColumnsRightOfTheCursorLeft) {
  for (int x : {1, 40, 80}) {
    SetUp();
    Place(x, 7);
    Run(Keys{Ext(scan::AltMinus)});
    ExpectPageAndScreen([x](int c, int r) { return Original(c < x ? c : c + 1, r); });
    EXPECT_EQ(EditorState.cursorColumn, x);
  }
}

TEST_F(LinesColumnsTest, InsertColumnPushesTheColumnsRightAndBlanksTheCursorColumn) {
  for (int x : {1, 40, 80}) {
    SetUp();
    Place(x, 7);
    Run(Keys{Ext(scan::AltEquals)});
    ExpectPageAndScreen([x](int c, int r) { return c == x ? Original(0, 0) : Original(c < x ? c : c - 1, r); });
    EXPECT_EQ(EditorState.cursorColumn, x);
  }
}

TEST_F(LinesColumnsTest, EachCommandFlashesItsNameThenShowsThePageAgain) {
  struct Case {
    Key key;
    const char* notice;
    uint8_t attr;
  };
  const Case cases[] = {
      {Alt('Y'), " DELETE LINE ", Attr(0, 7)},
      {Alt('I'), " INSERT LINE ", Attr(0, 7)},
      {Ext(scan::AltMinus), " DELETE COLUMN ", Attr(0, 7)},
      {Ext(scan::AltEquals), " INSERT COLUMN ", Attr(14, 1)},
  };
  for (const Case& c : cases) {
    SetUp();
    Place(70, 1);  // the command then changes row 1 under the notice
    Run(Keys{c.key});
    ASSERT_EQ(device.frames.size(), 1u) << c.notice;
    const Frame& frame = device.frames[0];
    EXPECT_EQ(frame.ms, 100u);
    std::string notice = c.notice;
    EXPECT_EQ(FrameText(frame.screen, 64, 1, static_cast<int>(notice.size())), notice);
    EXPECT_EQ(FrameAttr(frame.screen, 64, 1), c.attr) << c.notice;
    EXPECT_EQ(FrameText(frame.screen, 63, 1, 1), std::string(1, static_cast<char>(Original(63, 1).character)));
    for (int column = 64; column <= 80; ++column) {
      EXPECT_EQ(ScreenChar(column, 1), Page(column, 1).character) << c.notice;
      EXPECT_EQ(ScreenAttr(column, 1), Attr(Page(column, 1).fore, Page(column, 1).back)) << c.notice;
    }
    EXPECT_EQ(Console.screen.cursorShape, CursorInsert);
  }
}

TEST_F(LinesColumnsTest, TheCommandsWorkInDrawModeToo) {
  Place(10, 5);
  Run(Keys{Alt('D'), Alt('I'), Ext(scan::AltEquals), Alt('Y'), Ext(scan::AltMinus)});
  EXPECT_TRUE(EditorState.drawMode);
  // Inserting and then deleting the same row and column gives the page back,
  // except the row and column that fell off the edges.
  ExpectPageAndScreen([](int c, int r) { return r == 24 || c == 80 ? Original(0, 0) : Original(c, r); });
}

// A page of 60 rows seen from row 20: each page row r holds a mark that
// names it, in column 1..2, and a colour of its own.
class TallPageLinesTest : public LinesColumnsTest {
 protected:
  static constexpr int Height = 60;
  static Cell Mark(int row) {
    return Cell{static_cast<uint8_t>(row % 16), static_cast<uint8_t>(row % 8), static_cast<uint8_t>(' ' + row)};
  }
  void SetUp() override {
    LinesColumnsTest::SetUp();
    SetPageHeight(Page, Height);
    for (int r = 1; r <= Height; ++r) {
      Cell m = Mark(r);
      for (int c = 1; c <= 80; ++c) SetPageCell(static_cast<uint8_t>(c), static_cast<uint16_t>(r), m.fore, m.back, m.character);
    }
    SetViewTop(20);
    RepaintCells(1, 1, 80, 24, 'N');
  }
  // Page row r holds the mark of from(r) (0: blank), and the screen shows rows 20..43.
  template <typename From>
  void ExpectRows(From from) {
    ASSERT_EQ(Page.height, Height);
    for (int r = 1; r <= Height + 1; ++r) {
      int source = r <= Height ? from(r) : 0;
      Cell want = source ? Mark(source) : Cell{7, 0, ' '};
      for (int c = 1; c <= 80; c += 79) {
        const Cell& got = Page.At(c, r);
        ASSERT_EQ(got.character, want.character) << "page row " << r;
        ASSERT_EQ(got.fore, want.fore) << "page row " << r;
      }
    }
    for (int y = 1; y <= 24; ++y) {
      const Cell& shown = Page.At(80, 19 + y);
      ASSERT_EQ(ScreenChar(80, y), shown.character) << "screen row " << y;
      ASSERT_EQ(ScreenAttr(1, y), Attr(shown.fore, shown.back)) << "screen row " << y;
    }
  }
};

TEST_F(TallPageLinesTest, DeleteLinePullsEveryRowBelowUpAndBlanksTheLastPageRow) {
  for (int y : {1, 5, 24}) {
    SetUp();
    Place(10, y);
    Run(Keys{Alt('Y')});
    const int at = 19 + y;
    ExpectRows([at](int r) { return r < at ? r : r < Height ? r + 1 : 0; });
  }
}

TEST_F(TallPageLinesTest, InsertLinePushesEveryRowBelowDownAndTheLastPageRowFallsOff) {
  for (int y : {1, 5, 24}) {
    SetUp();
    Place(10, y);
    Run(Keys{Alt('I')});
    const int at = 19 + y;
    ExpectRows([at](int r) { return r < at ? r : r == at ? 0 : r - 1; });
  }
}

TEST_F(TallPageLinesTest, ColumnCommandsChangeOnlyTheRowsInView) {
  Place(1, 7);
  Run(Keys{Ext(scan::AltMinus)});  // column 1 goes: column 80 of the rows in view is blank
  for (int r = 1; r <= Height; ++r) {
    const bool inView = r >= 20 && r <= 43;
    EXPECT_EQ(Page.At(80, r).character, inView ? ' ' : Mark(r).character) << r;
    EXPECT_EQ(Page.At(79, r).character, Mark(r).character) << r;
  }
}

}  // namespace
}  // namespace tintbox::testing
