// SPDX-License-Identifier: GPL-2.0-or-later
// The title's logo: TINTBOX in block letters with a shaded drop shadow.
#include <array>
#include <string_view>

#include "ui/Ui.h"

namespace tintbox {

namespace {

// The letters are drawn with stand-ins that read well in the source:
// '#' full block, '_' lower half, '^' upper half, '[' left half, ']' right half.
constexpr int LetterRows = 7;
using Letter = std::array<std::string_view, LetterRows>;

constexpr Letter T = {"########", "   ##   ", "   ##   ", "   ##   ", "   ##   ", "   ##   ", "   ##   "};
constexpr Letter I = {"####", " ## ", " ## ", " ## ", " ## ", " ## ", "####"};
constexpr Letter N = {"###    ##", "####   ##", "##]#[  ##", "## ]#[ ##", "##  ]#[##", "##   ####", "##    ###"};
constexpr Letter B = {"#######_", "##    ##", "##    ##", "####### ", "##    ##", "##    ##", "#######^"};
constexpr Letter O = {"_######_", "##    ##", "##    ##", "##    ##", "##    ##", "##    ##", "^######^"};
constexpr Letter X = {"]#[    ]#[", " ]#[  ]#[ ", "  ]#[]#[  ", "   ]##[   ",
                      "  ]#[]#[  ", " ]#[  ]#[ ", "]#[    ]#["};

constexpr std::array<const Letter*, 7> Word = {&T, &I, &N, &T, &B, &O, &X};
constexpr int LetterGap = 2;
constexpr int FirstColumn = 7;  // 1-based column of the first letter

constexpr uint8_t Shade = 0xB1;

constexpr uint8_t BlockFor(char stand) {
  switch (stand) {
    case '#': return 0xDB;
    case '_': return 0xDC;
    case '^': return 0xDF;
    case '[': return 0xDD;
    case ']': return 0xDE;
    default: return ' ';
  }
}

constexpr bool CastsShadow(uint8_t block) { return block == 0xDB || block == 0xDC || block == 0xDF; }

constexpr std::array<LogoRow, LogoRowCount> BuildLogo() {
  std::array<LogoRow, LogoRowCount> rows{};
  for (auto& row : rows) row.fill(' ');
  int column = FirstColumn - 1;
  for (const Letter* letter : Word) {
    for (int r = 0; r < LetterRows; ++r)
      for (size_t c = 0; c < (*letter)[r].size(); ++c) rows[r][column + c] = BlockFor((*letter)[r][c]);
    column += static_cast<int>((*letter)[0].size()) + LetterGap;
  }
  // The shadow falls one cell right and one row down, wherever it is not
  // covered; the narrow half blocks of the diagonals cast none.
  for (int r = LogoRowCount - 1; r >= 1; --r)
    for (int c = LogoWidth - 1; c >= 1; --c)
      if (rows[r][c] == ' ' && CastsShadow(rows[r - 1][c - 1])) rows[r][c] = Shade;
  return rows;
}

}  // namespace

constexpr std::array<LogoRow, LogoRowCount> LogoArtwork = BuildLogo();
const std::array<LogoRow, LogoRowCount> LogoRows = LogoArtwork;

}  // namespace tintbox
