// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

namespace tintbox {
namespace {

TEST(Cp437Test, EveryGlyphIsOneColumnWide) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437Glyphs[code])), 1) << "code " << code;
}

TEST(Cp437Test, ControlsShowPicturesAndTheEndsAreBlank) {
  EXPECT_EQ(Cp437Glyphs[0x00], U' ');
  EXPECT_EQ(Cp437Glyphs[0xFF], U' ');
  EXPECT_EQ(Cp437Glyphs[0x01], U'☺');
  EXPECT_EQ(Cp437Glyphs[0x1F], U'▼');
  EXPECT_EQ(Cp437Glyphs[0x7F], U'⌂');
  EXPECT_EQ(Cp437Glyphs[0xB0], U'░');
  EXPECT_EQ(Cp437Glyphs[0xDA], U'┌');
  EXPECT_EQ(Cp437Glyphs[0xE1], U'ß');
}

TEST(Cp437Test, EveryShownGlyphMapsBackToItsCode) {
  for (int code = 1; code < 0xFF; ++code)
    EXPECT_EQ(UnicodeToCp437(Cp437Glyphs[code]), code) << "code " << code;
}

TEST(Cp437Test, ReverseMapTakesLookalikesAndDropsTheRest) {
  EXPECT_EQ(UnicodeToCp437(U'\u00A0'), 0xFF);
  EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(U'中'), -1);
  EXPECT_EQ(UnicodeToCp437(U'\0'), -1);
}

}  // namespace
}  // namespace tintbox
