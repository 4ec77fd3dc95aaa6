// SPDX-License-Identifier: GPL-2.0-or-later
#include <vector>

#include "blocks/BlockTest.h"

namespace tintbox::testing {
namespace {

class BlockFillTest : public BlockTest {
 protected:
  // A 3 x 2 block at columns 10..12 of rows 5..6, each cell in its own colours.
  static void PaintMixedBlock() {
    Paint(10, 5, "a", 14, 4);  // the upper-left cell: Yellow on Red
    Paint(11, 5, "b", 1, 0);
    Paint(12, 5, "c", 10, 2);
    Paint(10, 6, "d", 15, 1);
    Paint(11, 6, "e", 3, 5);
    Paint(12, 6, " ", 12, 6);
    Paint(9, 5, "<", 13, 0);  // just outside the block
    Paint(13, 6, ">", 13, 0);
  }
  static Keys OnMixedBlock(char command, const Keys& answers) {
    return Keys{MarkKeys(10, 5, 12, 6, command), answers};
  }
  void ExpectOutsideUntouched() {
    EXPECT_EQ(Page(9, 5).character, '<');
    EXPECT_EQ(Page(9, 5).fore, 13);
    EXPECT_EQ(Page(13, 6).character, '>');
    EXPECT_TRUE(ScreenShowsPage());
    EXPECT_TRUE(StatusLineWhole());
    EXPECT_EQ(EditorState.cursorColumn, 10);
    EXPECT_EQ(EditorState.cursorRow, 5);
  }
};

struct Expected {
  const char* chars;  // row 5 then row 6
  int fore[6];
  int back[6];
};

void ExpectBlock(const char* name, const Expected& e) {
  int i = 0;
  for (int r = 5; r <= 6; ++r)
    for (int c = 10; c <= 12; ++c, ++i) {
      EXPECT_EQ(Page(c, r).character, static_cast<uint8_t>(e.chars[i])) << name << " at " << c << "," << r;
      EXPECT_EQ(Page(c, r).fore, e.fore[i]) << name << " at " << c << "," << r;
      EXPECT_EQ(Page(c, r).back, e.back[i]) << name << " at " << c << "," << r;
    }
}

struct ChoiceCase {
  const char* name;
  char command;
  Keys answers;
  Expected expected;
};

TEST_F(BlockFillTest, EachChoiceChangesCharactersOrColours) {
  // Current colours Lightmagenta on Cyan.
  const ChoiceCase cases[] = {
      {"fill fore & back", 'f', Keys{Ch('F')}, {"abcde ", {13, 13, 13, 13, 13, 13}, {3, 3, 3, 3, 3, 3}}},
      {"fill use", 'F', Keys{Ch('u')}, {"abcde ", {14, 14, 14, 14, 14, 14}, {4, 4, 4, 4, 4, 4}}},
      {"fill character", 'f', Keys{Ch('c'), Ch('A')}, {"AAAAAA", {13, 13, 13, 13, 13, 13}, {3, 3, 3, 3, 3, 3}}},
      {"replace fore & back", 'r', Keys{Ch('f')}, {"abcde ", {13, 13, 13, 13, 13, 13}, {3, 3, 3, 3, 3, 3}}},
      {"replace use", 'R', Keys{Ch('U')}, {"abcde ", {14, 14, 14, 14, 14, 14}, {4, 4, 4, 4, 4, 4}}},
      {"replace character", 'r', Keys{Ch('C'), Ch('A')}, {"AAAAAA", {14, 1, 10, 15, 3, 12}, {4, 0, 2, 1, 5, 6}}},
      // Extended keys at the choice prompt are read whole: F9's scan code is 'C', End's 'O'.
      {"fill ignores extended keys", 'f', Keys{F(9), End, Ch('u')}, {"abcde ", {14, 14, 14, 14, 14, 14}, {4, 4, 4, 4, 4, 4}}},
      {"replace has no random choice", 'r', Keys{Ch('r'), Ch('R'), Ch('x'), Ch('u')},
       {"abcde ", {14, 14, 14, 14, 14, 14}, {4, 4, 4, 4, 4, 4}}},
  };
  for (const ChoiceCase& c : cases) {
    SetUp();
    EditorState.foreColor = 13;
    EditorState.backColor = 3;
    PaintMixedBlock();
    Run(OnMixedBlock(c.command, c.answers));
    ExpectBlock(c.name, c.expected);
    ExpectOutsideUntouched();
  }
}

struct CharacterCase {
  const char* name;
  Keys keys;
  uint8_t character;
};

TEST_F(BlockFillTest, TheCharacterPromptTakesAnExtendedKeyAsItsScanCode) {
  const CharacterCase cases[] = {
      {"F1", Keys{F(1)}, ';'},
      {"Up", Keys{Up}, 'H'},
      {"Ctrl-A is ignored, space accepted", Keys{Ch(1), Ch(31), Space}, ' '},
      {"character 255", Keys{Ch(255)}, 255},
      {"a box character", Keys{Ch(0xDB)}, 0xDB},
  };
  for (const CharacterCase& c : cases) {
    SetUp();
    PaintMixedBlock();
    Run(OnMixedBlock('f', Keys{Ch('c'), c.keys}));
    for (int r = 5; r <= 6; ++r)
      for (int col = 10; col <= 12; ++col) EXPECT_EQ(Page(col, r).character, c.character) << c.name;
    ExpectOutsideUntouched();
  }
}

TEST_F(BlockFillTest, UseOnOneCellKeepsItsColours) {
  Paint(30, 20, "q", 14, 4);
  Run(Keys{MarkKeys(30, 20, 30, 20, 'f'), Ch('u')});
  EXPECT_EQ(Page(30, 20).character, 'q');
  EXPECT_EQ(Page(30, 20).fore, 14);
  EXPECT_EQ(Page(30, 20).back, 4);
  EXPECT_TRUE(ScreenShowsPage());
}

// The first draws of a fresh start, worked out from the generator by hand:
// seed := seed * 134775813 + 1 (mod 2^32), draw = (seed >> 16) mod 200, character 32 + draw.
// Seeds 0x00000001, 0x08088406, 0xDC6DAC1F, ...: draws 0, 56 (2056 mod 200), 29 (56429 mod 200).
constexpr uint8_t FirstRandomCharacters[] = {32, 88, 61, 108, 118, 49, 117, 35, 227, 128, 206, 148};

TEST_F(BlockFillTest, RandomFillGivesTheSameCharactersInEveryRun) {
  EditorState.foreColor = 11;
  EditorState.backColor = 1;
  Run(Keys{MarkKeys(1, 1, 80, 24, 'F'), Ch('r')});
  // Cells are visited column by column, top to bottom.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Page(1, i + 1).character, FirstRandomCharacters[i]) << "row " << i + 1;
  std::vector<int> seen(256, 0);
  for (int c = 1; c <= 80; ++c)
    for (int r = 1; r <= 24; ++r) {
      ++seen[Page(c, r).character];
      EXPECT_EQ(Page(c, r).fore, 11);
      EXPECT_EQ(Page(c, r).back, 1);
    }
  for (int ch = 0; ch < 256; ++ch)
    if (ch < 32 || ch > 231) {
      EXPECT_EQ(seen[ch], 0) << "character " << ch;
    }
  EXPECT_GT(seen[32], 0);
  EXPECT_GT(seen[231], 0);
  EXPECT_TRUE(ScreenShowsPage());
  EXPECT_TRUE(StatusLineWhole());
}

}  // namespace
}  // namespace tintbox::testing
