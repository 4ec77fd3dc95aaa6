// SPDX-License-Identifier: GPL-2.0-or-later
#include "draw/LineChars.h"

#include <gtest/gtest.h>

#include <string>

#include "console/KeyCodes.h"
#include "draw/Draw.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

// The arms of every box-drawing glyph of code page 437, north, south, west,
// east: '-' none, 's' single, 'd' double.
constexpr const char* GlyphArms[] = {
    "ss--", "sss-", "ssd-", "dds-", "-ds-", "-sd-", "ddd-", "dd--", "-dd-", "d-d-",  // B3..BC
    "d-s-", "s-d-", "-ss-", "s--s", "s-ss", "-sss", "ss-s", "--ss", "ssss", "ss-d",  // BD..C6
    "dd-s", "d--d", "-d-d", "d-dd", "-ddd", "dd-d", "--dd", "dddd", "s-dd", "d-ss",  // C7..D0
    "-sdd", "-dss", "d--s", "s--d", "-s-d", "-d-s", "ddss", "ssdd", "s-s-", "-s-s",  // D1..DA
};

TEST(LineCharsTest, SideSetsHoldExactlyTheGlyphsWithAnArmOfTheStyleOnTheSide) {
  const Side sides[] = {North, South, West, East};
  for (LineStyle style : {LineStyle::Single, LineStyle::Double}) {
    char arm = style == LineStyle::Single ? 's' : 'd';
    for (int s = 0; s < 4; ++s) {
      for (int c = 0; c < 256; ++c) {
        bool expected = c >= 0xB3 && c <= 0xDA && GlyphArms[c - 0xB3][s] == arm;
        EXPECT_EQ(HasLineOnSide(static_cast<uint8_t>(c), sides[s], style), expected)
            << "character " << std::hex << c << " side " << s << " style " << arm;
      }
    }
  }
}

TEST(LineCharsTest, OddCharacterSetsDrawSingleAndEvenOnesDoubleLines) {
  EXPECT_EQ(LineStyleOf(1), LineStyle::Single);
  EXPECT_EQ(LineStyleOf(2), LineStyle::Double);
  EXPECT_EQ(LineStyleOf(19), LineStyle::Single);
  EXPECT_EQ(LineStyleOf(20), LineStyle::Double);
}

class PlaceLineCharTest : public EditorTest {};

// Neighbours of (40,12) whose arm toward it is single but whose other arms are
// double, and the other way round: each style must join only its own.
struct Neighbours {
  uint8_t west, east, north, south;
};
constexpr Neighbours SingleArms = {0xC7, 0xB6, 0xD1, 0xCF};  // ╟ ╢ ╤ ╧
constexpr Neighbours DoubleArms = {0xC6, 0xB5, 0xD2, 0xD0};  // ╞ ╡ ╥ ╨

struct ResultRow {
  const char* neighbours;  // of N, S, W, E
  int up, down, left, right;
};

constexpr ResultRow Results[] = {
    {"", 5, 5, 4, 4},      {"E", 2, 0, 4, 4},     {"W", 3, 1, 4, 4},      {"WE", 8, 9, 4, 4},
    {"S", 5, 5, 1, 0},     {"SE", 6, 0, 9, 0},    {"SW", 7, 1, 1, 9},     {"SWE", 10, 9, 9, 9},
    {"N", 5, 5, 3, 2},     {"NE", 2, 6, 8, 2},    {"NW", 3, 7, 3, 8},     {"NWE", 8, 10, 8, 8},
    {"NS", 5, 5, 7, 6},    {"NSE", 6, 6, 10, 6},  {"NSW", 7, 7, 7, 10},   {"NSWE", 10, 10, 10, 10},
};

const std::string SingleChars = "\xDA\xBF\xC0\xD9\xC4\xB3\xC3\xB4\xC1\xC2\xC5";  // ┌┐└┘─│├┤┴┬┼
const std::string DoubleChars = "\xC9\xBB\xC8\xBC\xCD\xBA\xCC\xB9\xCA\xCB\xCE";  // ╔╗╚╝═║╠╣╩╦╬

TEST_F(PlaceLineCharTest, JoinsEveryMixOfNeighboursInBothStyles) {
  for (uint8_t charSet : {1, 2}) {
    bool single = charSet == 1;
    const Neighbours& joining = single ? SingleArms : DoubleArms;
    const Neighbours& other = single ? DoubleArms : SingleArms;
    const std::string& chars = single ? SingleChars : DoubleChars;
    for (const ResultRow& row : Results) {
      std::string n = row.neighbours;
      auto pick = [&](char side, uint8_t in, uint8_t out) { return n.find(side) != std::string::npos ? in : out; };
      const std::pair<uint8_t, int> cases[] = {
          {scan::Up, row.up}, {scan::Down, row.down}, {scan::Left, row.left}, {scan::Right, row.right}};
      for (auto [direction, entry] : cases) {
        ClearPage();
        EditorState.charSetNumber = charSet;
        EditorState.cursorColumn = 40;
        EditorState.cursorRow = 12;
        SetCell(39, 12, 7, 0, pick('W', joining.west, other.west));
        SetCell(41, 12, 7, 0, pick('E', joining.east, other.east));
        SetCell(40, 11, 7, 0, pick('N', joining.north, other.north));
        SetCell(40, 13, 7, 0, pick('S', joining.south, other.south));
        PlaceLineChar(direction);
        EXPECT_EQ(Page(40, 12).character, static_cast<uint8_t>(chars[entry]))
            << "set " << int(charSet) << " neighbours '" << n << "' direction " << std::hex << int(direction);
      }
    }
  }
}

TEST_F(PlaceLineCharTest, WritesInTheCurrentColoursAndLeavesTheCursor) {
  EditorState.foreColor = 14;
  EditorState.backColor = 1;
  EditorState.cursorColumn = 10;
  EditorState.cursorRow = 5;
  PlaceLineChar(scan::Left);
  EXPECT_EQ(Page(10, 5).character, 0xC4);
  EXPECT_EQ(Page(10, 5).fore, 14);
  EXPECT_EQ(Page(10, 5).back, 1);
  EXPECT_EQ(ScreenChar(10, 5), 0xC4);
  EXPECT_EQ(ScreenAttr(10, 5), Attr(14, 1));
  EXPECT_EQ(EditorState.cursorColumn, 10);
  EXPECT_EQ(EditorState.cursorRow, 5);
}

TEST_F(PlaceLineCharTest, LooksNeitherPastColumn80NorAtRow25) {
  // Column 81 and row 25 are never part of the picture, whatever they hold.
  SetCell(81, 10, 7, 0, 0xC4);
  SetCell(30, 25, 7, 0, 0xB3);
  EditorState.cursorColumn = 80;
  EditorState.cursorRow = 10;
  PlaceLineChar(scan::Up);
  EXPECT_EQ(Page(80, 10).character, 0xB3);
  EditorState.cursorColumn = 30;
  EditorState.cursorRow = 24;
  PlaceLineChar(scan::Right);
  EXPECT_EQ(Page(30, 24).character, 0xC4);
}

}  // namespace
}  // namespace tintbox::testing
