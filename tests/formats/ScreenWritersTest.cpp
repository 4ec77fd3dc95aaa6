// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "editor/PageView.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

// Bytes written as hex pairs, as a hex dump shows them.
std::string Hex(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string out, pair;
  while (in >> pair) out += static_cast<char>(std::stoi(pair, nullptr, 16));
  return out;
}

std::string Code(char k) { return std::string{'\x03', k}; }

class ScreenWritersTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearPage(); }
  static void Put(int c, int r, uint8_t fore, uint8_t back, uint8_t ch) {
    SetCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r), fore, back, ch);
  }
  void WorkedExample() {
    Put(1, 1, 14, 1, 'H');
    Put(2, 1, 14, 1, 'i');
    Put(3, 2, 7, 0, 'A');
  }
};

// A cell's value at a place of the page.
struct Mark {
  uint8_t column;
  uint16_t row;
  uint8_t fore, back, character;
};

struct LastRowCase {
  const char* what;
  std::vector<Mark> marks;
  bool plainText;
  int lastRow;
};

TEST_F(ScreenWritersTest, LastUsedRowFindsTheLastRowAFileMustHold) {
  const Mark whiteSpaceOnRow10{10, 10, 15, 0, ' '};
  const Mark spaceOnBlueRow7{80, 7, 7, 1, ' '};
  const Mark letterOnRow24{1, 24, 7, 0, 'x'};
  const Mark letterOnRow3{80, 3, 7, 0, 'x'};
  const Mark letterOnRow1{1, 1, 7, 0, 'x'};
  const LastRowCase cases[] = {
      {"empty, text", {}, true, 1},
      {"empty, coloured", {}, false, 1},
      {"a coloured space counts for colour", {whiteSpaceOnRow10}, false, 10},
      {"a coloured space is nothing in text", {whiteSpaceOnRow10}, true, 1},
      {"a space on Blue counts for colour", {spaceOnBlueRow7}, false, 7},
      {"any character on row 24, text", {letterOnRow24}, true, 24},
      {"any character on row 24, colour", {letterOnRow24}, false, 24},
      {"text and colour differ", {letterOnRow3, whiteSpaceOnRow10}, true, 3},
      {"the lowest mark wins", {letterOnRow3, whiteSpaceOnRow10}, false, 10},
      {"only row 1", {letterOnRow1}, true, 1},
  };
  for (const LastRowCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    for (const Mark& mark : c.marks) Put(mark.column, mark.row, mark.fore, mark.back, mark.character);
    EXPECT_EQ(LastUsedRow(Page, c.plainText), c.lastRow);
  }
}

TEST_F(ScreenWritersTest, BlankPage) {
  EXPECT_EQ(AnsiScreenBytes(Page), "\x1b[40m\x1b[2J \x1b[1;1H\r\n\x1b[0m");
  EXPECT_EQ(HeartScreenBytes(Page), Code('0') + " \r\n" + Code('0'));
  EXPECT_EQ(PlainScreenBytes(Page), " \r\n");
}

TEST_F(ScreenWritersTest, WorkedExampleInAllThreeFormats) {
  WorkedExample();
  EXPECT_EQ(AnsiScreenBytes(Page), Hex("1B 5B 34 30 6D 1B 5B 32 4A"
                                       " 1B 5B 31 3B 33 33 6D 1B 5B 34 34 6D 48 69 1B 5B 31 3B 31 48 0D 0A"
                                       " 1B 5B 30 3B 30 6D 1B 5B 34 30 6D 20 20 41 1B 5B 32 3B 31 48 0D 0A"
                                       " 1B 5B 30 6D"));
  EXPECT_EQ(HeartScreenBytes(Page), Hex("03 30 03 4A 48 69 0D 0A 03 4A 03 30 20 20 41 0D 0A 03 30"));
  EXPECT_EQ(PlainScreenBytes(Page), Hex("48 69 0D 0A 20 20 41 0D 0A"));
}

TEST_F(ScreenWritersTest, WorkedExampleDecodesBackIntoAClearedPage) {
  WorkedExample();
  PageGrid expected = Page;
  std::string bytes = HeartScreenBytes(Page);
  ClearPage();
  DecodeHeartIntoPage(bytes, Page);
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) {
      const Cell& got = Page(c, r);
      const Cell& want = expected(c, r);
      ASSERT_TRUE(got.fore == want.fore && got.back == want.back && got.character == want.character)
          << "column " << c << " row " << r;
    }
}

TEST_F(ScreenWritersTest, AFullPageHasNoLineEndAfterRow24) {
  for (int r = 1; r <= 24; ++r) Put(1, r, 7, 0, 'x');
  Put(80, 24, 15, 1, 'z');
  std::string ansi = AnsiScreenBytes(Page);
  std::string heart = HeartScreenBytes(Page);
  std::string plain = PlainScreenBytes(Page);
  EXPECT_NE(ansi.find("\x1b[23;1H\r\n"), std::string::npos);
  EXPECT_EQ(ansi.find("\x1b[24;1H"), std::string::npos);
  EXPECT_EQ(ansi.substr(ansi.size() - 5), "z\x1b[0m");
  EXPECT_EQ(heart.substr(heart.size() - 3), "z" + Code('0'));
  EXPECT_EQ(plain.back(), 'z');
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 23);
  EXPECT_EQ(std::count(heart.begin(), heart.end(), '\n'), 23);
}

TEST_F(ScreenWritersTest, AColouredSpaceAtColumn80WritesTheWholeRowExceptInPlainText) {
  Put(3, 1, 7, 0, 'a');
  Put(80, 1, 15, 1, ' ');
  std::string heart = HeartScreenBytes(Page);
  EXPECT_EQ(heart, Code('0') + "  a" + std::string(76, ' ') + Code('4') + " " + "\r\n" + Code('4') + Code('0'));
  std::string ansi = AnsiScreenBytes(Page);
  EXPECT_EQ(ansi, "\x1b[40m\x1b[2J  a" + std::string(76, ' ') + "\x1b[1;37m\x1b[44m \x1b[1;1H\r\n\x1b[0m");
  EXPECT_EQ(PlainScreenBytes(Page), "  a\r\n");
}

TEST_F(ScreenWritersTest, TheBackgroundIsRestatedAfterAResettingForeground) {
  Put(1, 1, 15, 1, 'a');  // White on Blue
  Put(2, 1, 3, 1, 'b');   // Cyan on Blue: the reset of 0;36 turns the back black
  Put(3, 1, 3, 0, 'c');   // Cyan on Black: only the background changes
  Put(4, 1, 7, 0, 'd');   // Lightgray on Black: bare reset, black stays black
  EXPECT_EQ(AnsiScreenBytes(Page),
            "\x1b[40m\x1b[2J\x1b[1;37m\x1b[44ma\x1b[0;36m\x1b[44mb\x1b[40mc\x1b[0;0md\x1b[1;1H\r\n\x1b[0m");
}

TEST_F(ScreenWritersTest, ColourStateRunsOnAcrossRows) {
  Put(1, 1, 14, 1, 'a');
  Put(1, 2, 14, 1, 'b');
  EXPECT_EQ(AnsiScreenBytes(Page), "\x1b[40m\x1b[2J\x1b[1;33m\x1b[44ma\x1b[1;1H\r\nb\x1b[2;1H\r\n\x1b[0m");
  EXPECT_EQ(HeartScreenBytes(Page), Code('0') + Code('J') + "a\r\n" + Code('J') + "b\r\n" + Code('J') + Code('0'));
}

TEST_F(ScreenWritersTest, EmptyRowsBeforeTheLastAreWrittenAsOneCell) {
  Put(2, 3, 7, 0, 'q');
  EXPECT_EQ(PlainScreenBytes(Page), " \r\n \r\n q\r\n");
  EXPECT_EQ(HeartScreenBytes(Page), Code('0') + " \r\n" + Code('0') + " \r\n" + Code('0') + " q\r\n" + Code('0'));
}

TEST_F(ScreenWritersTest, ControlBytesInCellsAreWrittenRawAndActAsControlsWhenRead) {
  Put(1, 1, 7, 0, 0x03);
  Put(2, 1, 7, 0, 'B');
  Put(3, 1, 7, 0, 'x');
  Put(4, 1, 7, 0, 0x0D);
  Put(5, 1, 7, 0, 'y');
  Put(6, 1, 7, 0, 0x0A);
  Put(7, 1, 7, 0, 'z');
  Put(8, 1, 7, 0, 0x1A);
  Put(9, 1, 7, 0, 'w');
  std::string heart = HeartScreenBytes(Page);
  EXPECT_EQ(heart, Code('0') + "\x03" "Bx\ry\nz\x1A" "w\r\n" + Code('0'));
  EXPECT_EQ(PlainScreenBytes(Page), "\x03" "Bx\ry\nz\x1A" "w\r\n");

  ClearPage();
  DecodeHeartIntoPage(heart, Page);
  // 0x03 B is a code: x in Lightmagenta; CR breaks the line; LF is dropped; 0x1A ends.
  EXPECT_EQ(Page(1, 1).character, 'x');
  EXPECT_EQ(Page(1, 1).fore, 13);
  EXPECT_EQ(Page(1, 2).character, 'y');
  EXPECT_EQ(Page(2, 2).character, 'z');
  EXPECT_TRUE(IsBlankCell(Page(3, 2)));
}

TEST_F(ScreenWritersTest, ColoursOfNoPairKeepTheBackgroundAndTheNearestForeground) {
  struct Case {
    uint8_t fore, back;
    char code;
  } cases[] = {
      {14, 1, 'J'},  // a pair of its own
      {7, 0, '0'},
      {2, 1, 'K'},   // Green on Blue: Cyan on Blue is nearest
      {7, 2, 'Y'},   // Lightgray on Green: White
      {4, 0, '8'},   // Red on Black: Brown
      {14, 7, 'R'},  // Yellow on Lightgray: White
      {4, 5, 'X'},   // Red on Magenta: Black rather than Lightgray
  };
  for (const Case& c : cases) EXPECT_EQ(HeartCodeFor(c.fore, c.back), c.code) << int(c.fore) << " on " << int(c.back);
  ClearPage();
  Put(1, 1, 2, 1, 'g');
  EXPECT_EQ(HeartScreenBytes(Page), Code('0') + Code('K') + "g\r\n" + Code('K') + Code('0'));
}

}  // namespace
}  // namespace tintbox::testing
