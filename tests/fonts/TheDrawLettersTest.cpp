// SPDX-License-Identifier: GPL-2.0-or-later
#include "fonts/TheDrawLetters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/TheDrawFontFile.h"

namespace tintbox {
namespace {

using test::TdfFileBytes;
using test::TdfFont;

TheDrawFont FontOf(const TdfFont& source) {
  std::vector<TheDrawFont> fonts;
  std::string reason;
  EXPECT_TRUE(ReadTheDrawFonts(TdfFileBytes({source}), fonts, reason)) << reason;
  return fonts.empty() ? TheDrawFont{} : fonts[0];
}

TEST(TheDrawLettersTest, OutlineStylesDrawEachPieceOfTheOutline) {
  // The pieces A..N in a style, as the style tables give them.
  const std::vector<std::pair<int, std::vector<uint8_t>>> styles = {
      {1, {0xC4, 0xC4, 0xB3, 0xB3, 0xDA, 0xBF, 0xDA, 0xBF, 0xC0, 0xD9, 0xC0, 0xD9, 0xB4, 0xC3}},
      {2, {0xCD, 0xC4, 0xB3, 0xB3, 0xD5, 0xB8, 0xDA, 0xBF, 0xD4, 0xBE, 0xC0, 0xD9, 0xB5, 0xC3}},
      {6, {0xCD, 0xC4, 0xBA, 0xB3, 0xC9, 0xB8, 0xDA, 0xB7, 0xD4, 0xBC, 0xD3, 0xD9, 0xB9, 0xC3}},
      {10, {0xCD, 0xC4, 0xB3, 0xBA, 0xD5, 0xBB, 0xD6, 0xBF, 0xC8, 0xBE, 0xC0, 0xBD, 0xB5, 0xC7}},
      {11, {0xC4, 0xCD, 0xB3, 0xBA, 0xDA, 0xB7, 0xC9, 0xB8, 0xD3, 0xD9, 0xD4, 0xBC, 0xB4, 0xCC}},
      {16, {0xCD, 0xCD, 0xBA, 0xBA, 0xC9, 0xBB, 0xC9, 0xBB, 0xC8, 0xBC, 0xC8, 0xBC, 0xB9, 0xCC}},
      {17, {0xDC, 0xDC, 0xDB, 0xDB, 0xDC, 0xDC, 0xDC, 0xDC, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB}},
      {19, {0xDF, 0xDC, 0xDE, 0xDD, 0xDE, 0xDD, 0xDC, 0xDC, 0xDF, 0xDF, 0xDE, 0xDD, 0xDB, 0xDB}},
  };
  for (const auto& [style, pieces] : styles)
    for (size_t p = 0; p < pieces.size(); ++p)
      EXPECT_EQ(OutlineCharacter(style, static_cast<uint8_t>('A' + p)), pieces[p])
          << "style " << style << " piece " << static_cast<char>('A' + p);
  for (int style = FirstOutlineStyle; style < FirstOutlineStyle + OutlineStyles; ++style) {
    for (uint8_t blank : {'O', 'P', 'Q'}) EXPECT_EQ(OutlineCharacter(style, blank), 0x20);
    for (uint8_t literal : std::vector<uint8_t>{'R', 'Z', 'a', '#', 0xDB}) EXPECT_EQ(OutlineCharacter(style, literal), literal);
  }
}

TEST(TheDrawLettersTest, EachTypeOfFontColoursItsCells) {
  LetterLook look{10, 14, 1};
  auto cellsOf = [&](const TdfFont& source) {
    TheDrawFont font = FontOf(source);
    std::vector<LetterCell> cells;
    ForEachLetterCell(font, *font.Glyph('A'), look, [&](const LetterCell& c) { cells.push_back(c); });
    return cells;
  };
  auto block = cellsOf(TdfFont{"B", 1, 1, {{'A', 3, 2, "\xDB \xDB\r \xDC"}}, {}});
  ASSERT_EQ(block.size(), 5u);  // spaces inside a row cover; the cell past a row's end does not
  EXPECT_EQ(block[1].column, 1);
  EXPECT_EQ(block[1].character, ' ');
  EXPECT_EQ(block[4].row, 1);
  EXPECT_EQ(block[4].column, 1);
  EXPECT_EQ(block[4].character, 0xDC);
  for (const LetterCell& c : block) EXPECT_TRUE(c.fore == 14 && c.back == 1);

  auto colour = cellsOf(TdfFont{"C", 2, 1, {{'A', 2, 1, std::string("\xDB\x4E" "\xDC\xF1", 4)}}, {}});
  ASSERT_EQ(colour.size(), 2u);
  EXPECT_TRUE(colour[0].character == 0xDB && colour[0].fore == 14 && colour[0].back == 4);
  EXPECT_TRUE(colour[1].character == 0xDC && colour[1].fore == 1 && colour[1].back == 15);

  auto outline = cellsOf(TdfFont{"O", 0, 1, {{'A', 4, 1, "@EAO"}}, {}});
  ASSERT_EQ(outline.size(), 3u);
  EXPECT_EQ(outline[0].column, 1);
  EXPECT_EQ(outline[0].character, 0xD5);  // style 10: a single-line left edge under a double top
  EXPECT_EQ(outline[1].character, 0xCD);
  EXPECT_EQ(outline[2].character, 0x20);
  for (const LetterCell& c : outline) EXPECT_TRUE(c.fore == 14 && c.back == 1);
}

TEST(TheDrawLettersTest, ALineOfTextMovesOnByWidthAndSpacingAndSkipsWhatTheFontLacks) {
  TdfFont source{"T", 1, 3, {{'A', 3, 3, "AAA\rA A\rA A"}, {'b', 2, 2, "bb\rbb\rb&"}}, {}};
  TheDrawFont font = FontOf(source);
  std::map<std::pair<int, int>, uint8_t> cells;
  TextSize size = LayOutText(font, "aB?A b", LetterLook{}, [&](const LetterCell& c) {
    cells[{c.column, c.row}] = c.character;
  });
  // a (A's glyph, no lower case) at 0, B (b's) at 3 + 2, ? skipped, A at 5 + 2 + 2,
  // a space of the spacing (2), b at 12 + 2 + 2.
  EXPECT_EQ(cells[std::make_pair(0, 0)], 'A');
  EXPECT_EQ(cells[std::make_pair(5, 0)], 'b');
  EXPECT_EQ(cells[std::make_pair(5, 2)], 'b');  // the descender hangs below
  EXPECT_EQ(cells[std::make_pair(9, 0)], 'A');
  EXPECT_EQ(cells[std::make_pair(16, 0)], 'b');
  EXPECT_EQ(cells.count(std::make_pair(3, 0)), 0u);  // the spacing after the first letter
  EXPECT_EQ(size.columns, 18);
  EXPECT_EQ(size.rows, 3);

  // With no spacing a space is a third of the tallest letter.
  source.spacingByte = 1;
  source.glyphs[0].height = 9;
  EXPECT_EQ(SpaceColumns(FontOf(source)), 3);
  source.glyphs[0].height = 2;
  EXPECT_EQ(SpaceColumns(FontOf(source)), 1);
}

}  // namespace
}  // namespace tintbox
