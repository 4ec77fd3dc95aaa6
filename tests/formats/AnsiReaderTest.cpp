// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/ArtReaders.h"

namespace tintbox::testing {
namespace {

struct Expect {
  int column, row;  // one-based
  uint8_t character, fore, back;
};

struct AnsiCase {
  const char* what;
  std::string input;
  int rows;
  std::vector<Expect> cells;
  bool ice = false;
  int columns = 0;  // the record's width
};

const std::vector<AnsiCase> Cases = {
    {"plain text, Lightgray on Black", "AB", 1, {{1, 1, 'A', 7, 0}, {2, 1, 'B', 7, 0}}},
    {"bold gives the bright foreground", "\x1b[1mA\x1b[0;1;31mB\x1b[31;1mC", 1,
     {{1, 1, 'A', 15, 0}, {2, 1, 'B', 12, 0}, {3, 1, 'C', 12, 0}}},
    {"the eight SGR colours in PC order", "\x1b[30;47mA\x1b[34;41mB\x1b[33;46mC\x1b[36;43mD", 1,
     {{1, 1, 'A', 0, 7}, {2, 1, 'B', 1, 4}, {3, 1, 'C', 6, 3}, {4, 1, 'D', 3, 6}}},
    {"reset, 22, 39 and 49", "\x1b[1;33;44mA\x1b[22mB\x1b[1;39mC\x1b[49mD\x1b[0mE", 1,
     {{1, 1, 'A', 14, 1}, {2, 1, 'B', 6, 1}, {3, 1, 'C', 15, 1}, {4, 1, 'D', 15, 0}, {5, 1, 'E', 7, 0}}},
    {"ESC[m without a parameter changes nothing", "\x1b[32m\x1b[mA\x1b[;mB", 1,
     {{1, 1, 'A', 2, 0}, {2, 1, 'B', 2, 0}}},
    {"blink without iCE keeps the blink bit", "\x1b[5;44mA\x1b[25mB", 1, {{1, 1, 'A', 7, 9}, {2, 1, 'B', 7, 1}}},
    {"blink with iCE is a bright background", "\x1b[5;44mA\x1b[41mB\x1b[25mC\x1b[5mD", 1,
     {{1, 1, 'A', 7, 9}, {2, 1, 'B', 7, 12}, {3, 1, 'C', 7, 4}, {4, 1, 'D', 7, 12}}, true},
    {"bright colours 90-97 and 100-107", "\x1b[92mA\x1b[101mB", 1, {{1, 1, 'A', 10, 0}, {2, 1, 'B', 10, 12}}},
    {"inverse swaps, keeping bold on the foreground", "\x1b[7mA\x1b[1;44mB\x1b[27mC", 1,
     {{1, 1, 'A', 0, 7}, {2, 1, 'B', 9, 7}, {3, 1, 'C', 15, 1}}},
    {"H and f position, missing and zero parameters are 1", "\x1b[3;5HA\x1b[;7fB\x1b[0;0HC\x1b[2HD", 3,
     {{5, 3, 'A', 7, 0}, {7, 1, 'B', 7, 0}, {1, 1, 'C', 7, 0}, {1, 2, 'D', 7, 0}}},
    {"cursor left and right", "ABC\x1b[2DX\x1b[DY\x1b[9DZ\x1b[5CW", 1,
     {{1, 1, 'Z', 7, 0}, {2, 1, 'Y', 7, 0}, {3, 1, 'C', 7, 0}, {7, 1, 'W', 7, 0}}},
    {"cursor down and up, up stops at row 1", "\x1b[3BA\x1b[BB\x1b[99AC", 5,
     {{1, 4, 'A', 7, 0}, {2, 5, 'B', 7, 0}, {3, 1, 'C', 7, 0}}},
    {"an absurd right move stops past column 80: the next character starts a row", "A\x1b[99999CB", 2,
     {{1, 1, 'A', 7, 0}, {1, 2, 'B', 7, 0}}},
    {"absurd down and position parameters", "\x1b[99999999999BA\x1b[99999;99999HB\x1b[1;1HC", 1,
     {{1, 1, 'C', 7, 0}}},
    {"save and restore", "A\x1b[s\x1b[5;5HB\x1b[uC", 5, {{2, 1, 'C', 7, 0}, {5, 5, 'B', 7, 0}}},
    {"ESC[2J drops what came before and goes home", "\n\nABC\x1b[2JD", 1, {{1, 1, 'D', 7, 0}, {2, 1, ' ', 7, 0}}},
    {"ESC[J and ESC[K change nothing", "AB\x1b[J\x1b[KC\x1b[1K", 1, {{3, 1, 'C', 7, 0}}},
    {"a character after column 80 starts the next row", std::string(80, 'x') + "Y", 2,
     {{80, 1, 'x', 7, 0}, {1, 2, 'Y', 7, 0}}},
    {"a line of 80 and CR LF leaves a blank row, as the viewers show it", std::string(80, 'x') + "\r\nY", 3,
     {{1, 3, 'Y', 7, 0}, {1, 2, ' ', 7, 0}}},
    {"CR without LF does nothing", "AB\rC\nD", 2, {{3, 1, 'C', 7, 0}, {1, 2, 'D', 7, 0}}},
    {"tab moves eight columns, backspace and bell are glyphs", "A\tB\b\a", 1,
     {{10, 1, 'B', 7, 0}, {11, 1, 0x08, 7, 0}, {12, 1, 0x07, 7, 0}}},
    {"0x1A ends the data", "AB\x1a\x1b[2JCD", 1, {{1, 1, 'A', 7, 0}, {2, 1, 'B', 7, 0}, {3, 1, ' ', 7, 0}}},
    {"a sequence cut at the end is dropped", "AB\x1b[1;3", 1, {{3, 1, ' ', 7, 0}}},
    {"a lone ESC is dropped", "A\x1b" "B", 1, {{2, 1, 'B', 7, 0}}},
    {"unknown sequences are skipped whole", "\x1b[?7hA\x1b[6nB\x1b[2;255;0;0tC\x1b[ qD", 1,
     {{1, 1, 'A', 7, 0}, {2, 1, 'B', 7, 0}, {3, 1, 'C', 7, 0}, {4, 1, 'D', 7, 0}}},
    {"a sequence broken by a control byte is dropped up to it", "\x1b[31\x01" "A", 1,
     {{1, 1, 0x01, 7, 0}, {2, 1, 'A', 7, 0}}},
    {"cells the file does not reach stay blank", "\x1b[2;10HA", 2, {{1, 1, ' ', 7, 0}, {10, 2, 'A', 7, 0}}},
    {"characters past a tab beyond column 80 are lost until a line feed", std::string(78, 'x') + "\tAB\nC", 2,
     {{79, 1, ' ', 7, 0}, {80, 1, ' ', 7, 0}, {1, 2, 'C', 7, 0}}},
    {"a piece 100 columns wide wraps after column 100, the columns past 80 cut off",
     std::string(79, 'x') + "AB" + std::string(19, 'y') + "C", 2,
     {{79, 1, 'x', 7, 0}, {80, 1, 'A', 7, 0}, {1, 2, 'C', 7, 0}, {2, 2, ' ', 7, 0}}, false, 100},
    {"cursor right stops past the piece's last column", "A\x1b[85CB\x1b[99999CD", 2,
     {{1, 1, 'A', 7, 0}, {80, 1, ' ', 7, 0}, {1, 2, 'D', 7, 0}}, false, 100},
    {"a piece 40 columns wide wraps after column 40", std::string(40, 'x') + "Y", 2,
     {{40, 1, 'x', 7, 0}, {41, 1, ' ', 7, 0}, {1, 2, 'Y', 7, 0}}, false, 40},
};

TEST(AnsiReaderTest, GoldenCells) {
  for (const AnsiCase& c : Cases) {
    PageGrid page;
    std::vector<std::string> notices;
    ReadAnsiArt(c.input, c.ice, page, notices, c.columns);
    EXPECT_EQ(page.height, std::max(MinPageHeight, c.rows)) << c.what;
    for (const Expect& e : c.cells) {
      if (e.row > page.height) {
        ADD_FAILURE() << c.what << ": row " << e.row << " not read";
        continue;
      }
      const Cell& got = page.At(e.column, e.row);
      EXPECT_EQ(got, (Cell{e.fore, e.back, e.character}))
          << c.what << " at column " << e.column << " row " << e.row << ": got " << int(got.character) << "/"
          << int(got.fore) << "/" << int(got.back);
    }
  }
}

TEST(AnsiReaderTest, BrightBackgroundsComeFromTheRecordOrFromSgr100) {
  PageGrid page;
  std::vector<std::string> notices;
  ReadAnsiArt("\x1b[5;41mA", false, page, notices);
  EXPECT_FALSE(page.brightBackgrounds);
  ReadAnsiArt("\x1b[5;41mA", true, page, notices);
  EXPECT_TRUE(page.brightBackgrounds);
  ReadAnsiArt("\x1b[104mA", false, page, notices);
  EXPECT_TRUE(page.brightBackgrounds);
}

TEST(AnsiReaderTest, RowsPastTheLastAreCutOffWithANotice) {
  PageGrid page;
  std::vector<std::string> notices;
  ReadAnsiArt("\x1b[9999;1HA\nB", false, page, notices);
  EXPECT_EQ(page.height, MaxPageHeight);
  EXPECT_EQ(page.At(1, MaxPageHeight).character, 'A');
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], TooManyRowsMessage);
}

}  // namespace
}  // namespace tintbox::testing
