// SPDX-License-Identifier: GPL-2.0-or-later
// A page's cells as the readers and writers see them: a cleared page is a
// fresh one whatever it held, rows that come and go are blank, and the scans
// for the last used row and column see a cell that differs from the blank
// one in any byte, anywhere in a row.
#include <gtest/gtest.h>

#include <string>

#include "document/Page.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

bool AllBlank(const PageGrid& page) {
  for (const Cell& c : page.cells)
    if (!IsBlankCell(c)) return false;
  return true;
}

// A page holding something in every part a clear must reset.
PageGrid FullPage(int width, int height) {
  PageGrid page(width);
  SetPageHeight(page, height);
  for (Cell& c : page.cells) c = Cell{14, 1, 'x'};
  page.viewTop = 2;
  page.viewLeft = 3;
  page.brightBackgrounds = true;
  page.sauce = SauceRecord::Blank();
  page.palette[1] = RgbColor{1, 2, 3};
  SetCellRgb(page, 2, 2, CellRgb{RgbColor{9, 9, 9}, std::nullopt});
  page.font = PageFont{8, std::string(256 * 8, 'g')};
  page.fileRows = 5;
  return page;
}

TEST(PageGridTest, AClearedPageIsAFreshOneAtItsNewWidth) {
  struct Case {
    const char* what;
    int width, height, clearedWidth;
  } cases[] = {
      {"short and narrow", 80, 30, 80},
      {"short, cleared wider", 40, 24, 200},
      {"short and wide, cleared narrow", 1000, 100, 1},
      {"tall, with the tallest page's room", 80, 500, 80},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PageGrid page = FullPage(k.width, k.height);
    ClearGrid(page, k.clearedWidth);
    EXPECT_EQ(page.width, k.clearedWidth);
    EXPECT_EQ(page.height, MinPageHeight);
    EXPECT_EQ(page.viewTop, 1);
    EXPECT_EQ(page.viewLeft, 1);
    EXPECT_FALSE(page.brightBackgrounds);
    EXPECT_FALSE(page.sauce.has_value());
    EXPECT_EQ(page.palette, VgaPalette);
    EXPECT_TRUE(page.rgbCells.empty());
    EXPECT_TRUE(page.font.glyphs.empty());
    EXPECT_EQ(page.fileRows, 0);
    EXPECT_EQ(page.cells.size(), static_cast<size_t>(MinPageHeight + 1) * static_cast<size_t>(k.clearedWidth + 1));
    EXPECT_TRUE(AllBlank(page));
  }
}

TEST(PageGridTest, AShortPageClearedKeepsItsCellsRoomATallOneGivesItBack) {
  PageGrid shortPage = FullPage(80, 200);
  const Cell* room = shortPage.cells.data();
  ClearGrid(shortPage);
  EXPECT_EQ(shortPage.cells.data(), room);

  PageGrid tall = FullPage(80, 500);
  ClearGrid(tall);
  EXPECT_LT(tall.cells.capacity(), static_cast<size_t>(500) * PageColumns);
}

TEST(PageGridTest, RowsAPageGainsAndTheRowPastItsBottomAreBlank) {
  PageGrid page = FullPage(80, 40);
  SetPageHeight(page, 29);
  ASSERT_EQ(page.cells.size(), static_cast<size_t>(30) * PageColumns);
  for (int c = 1; c <= PageColumns; ++c) EXPECT_TRUE(IsBlankCell(page.At(c, 30))) << "column " << c;
  EXPECT_EQ(page.At(80, 29), (Cell{14, 1, 'x'}));
  SetPageHeight(page, 300);  // past the short pages: the tallest page's room
  for (int r = 30; r <= 301; ++r)
    for (int c = 1; c <= PageColumns; ++c) ASSERT_TRUE(IsBlankCell(page.At(c, r))) << "row " << r << " column " << c;
  EXPECT_EQ(page.At(80, 29), (Cell{14, 1, 'x'}));
}

TEST(PageGridTest, OneByteThatIsNotBlankMakesItsRowAndColumnUsed) {
  const Cell differing[] = {{6, 0, ' '}, {7, 4, ' '}, {7, 0, 'A'}, {7, 0, 0}};
  for (int width : {1, 80, MaxPageWidth}) {
    for (int column : {1, 2, width / 2 + 1, width}) {
      if (column > width) continue;
      for (const Cell& cell : differing) {
        SCOPED_TRACE(::testing::Message() << "width " << width << ", column " << column << ", cell " << int(cell.fore)
                                        << "/" << int(cell.back) << "/" << int(cell.character));
        PageGrid page(width);
        SetPageHeight(page, 30);
        EXPECT_TRUE(IsBlankPage(page));
        EXPECT_EQ(LastUsedRow(page, false), 1);
        page.At(column, 27) = cell;
        EXPECT_FALSE(IsBlankPage(page));
        EXPECT_EQ(LastUsedRow(page, false), 27);
        EXPECT_EQ(LastWrittenColumn(page, 27, false, width), column);
        EXPECT_EQ(LastWrittenColumn(page, 26, false, width), 1);
        // A plain-text file sees characters only.
        EXPECT_EQ(LastUsedRow(page, true), cell.character == ' ' ? 1 : 27);
        EXPECT_EQ(LastWrittenColumn(page, 27, true, width), cell.character == ' ' ? 1 : column);
      }
    }
  }
  // Past the limit a cell is not written; a cell of 24-bit colours of its
  // own is used although its attribute and character are blank.
  PageGrid page(120);
  page.At(100, 5) = Cell{7, 0, 'A'};
  page.At(50, 5) = Cell{7, 0, 'B'};
  EXPECT_EQ(LastWrittenColumn(page, 5, false, 80), 50);
  SetCellRgb(page, 60, 5, CellRgb{RgbColor{1, 2, 3}, std::nullopt});
  EXPECT_EQ(LastWrittenColumn(page, 5, false, 80), 60);
  SetCellRgb(page, 10, 9, CellRgb{std::nullopt, RgbColor{1, 2, 3}});
  EXPECT_EQ(LastUsedRow(page, false), 9);
  EXPECT_EQ(LastWrittenColumn(page, 9, false, 80), 10);
}

}  // namespace
}  // namespace tintbox::testing
