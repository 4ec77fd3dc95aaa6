// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 36 colour combinations the current colours are chosen from, each with
// its line of the colour dialog. Their indices in base 36 are heart code's
// alphabet, so the screen files and the pen share them.
#include <array>
#include <cstdint>
#include <string_view>

namespace tintbox {

struct ColorPair {
  uint8_t fore;
  uint8_t back;
  std::string_view label;  // the 26-character text of the colour dialog
};

constexpr int ColorPairCount = 36;

constexpr std::array<ColorPair, ColorPairCount> ColorPairs = {{
    {7, 0, "   Lightgray on Black     "},
    {11, 0, "   Lightcyan on Black     "},
    {14, 0, "   Yellow on Black        "},
    {5, 0, "   Magenta on  Black      "},
    {15, 1, "   White on Blue          "},
    {10, 0, "   Lightgreen on Black    "},
    {12, 0, "   Lightred on Black      "},
    {9, 0, "   LightBlue on Black     "},
    {6, 0, "   Brown on Black         "},
    {3, 0, "   Cyan on Black          "},
    {2, 0, "   Green on Black         "},
    {13, 0, "   Lightmagenta on Black  "},
    {15, 4, "   White on Red           "},
    {14, 4, "   Yellow on Red          "},
    {11, 4, "   Lightcyan on Red       "},
    {7, 4, "   Lightgray on Red       "},
    {1, 2, "   Blue on Green          "},
    {4, 6, "   Red on Brown           "},
    {1, 6, "   Blue on Brown          "},
    {14, 1, "   Yellow on Blue         "},
    {3, 1, "   Cyan on Blue           "},
    {7, 1, "   Lightgray on Blue      "},
    {7, 5, "   Lightgray on Magenta   "},
    {0, 3, "   Black on Cyan          "},
    {0, 7, "   Black on Lightgray     "},
    {4, 7, "   Red on Lightgray       "},
    {1, 7, "   Blue on Lightgray      "},
    {15, 7, "   White on Lightgray     "},
    {12, 7, "   Lightred on Lightgray  "},
    {9, 7, "   Lightblue on Lightgray "},
    {15, 0, "   White on Black         "},
    {0, 4, "   Black on Red           "},
    {0, 1, "   Black on Blue          "},
    {0, 5, "   Black on Magenta       "},
    {15, 2, "   White on Green         "},
    {15, 3, "   White on Cyan          "},
}};

}  // namespace tintbox
