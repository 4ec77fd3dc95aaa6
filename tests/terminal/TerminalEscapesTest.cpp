// SPDX-License-Identifier: GPL-2.0-or-later
// The renderer's escape sequences: colour changes that say only what
// differs, in 16 or 24-bit colour, with blink or bright backgrounds, and the
// cursor's shapes in both forms.
#include "terminal/TerminalEscapes.h"

#include <gtest/gtest.h>

#include <string>

namespace tintbox {
namespace {

TEST(TerminalEscapesTest, AColourChangeSaysOnlyWhatDiffers) {
  struct Case {
    int from;
    uint8_t attr;
    SgrStyle style;
    const char* sgr;
  };
  const SgrStyle ansi{false, false}, bright{false, true}, rgb{true, false};
  const Case cases[] = {
      {0x07, 0x07, ansi, ""},                       // nothing to change
      {-1, 0x07, ansi, "\x1b[0;37;40m"},            // unknown: everything
      {-1, 0x9E, ansi, "\x1b[0;5;93;44m"},          // blink, Yellow on Blue
      {0x07, 0x0F, ansi, "\x1b[97m"},               // the foreground only
      {0x07, 0x17, ansi, "\x1b[44m"},               // the background only
      {0x17, 0x97, ansi, "\x1b[5m"},                // blink only
      {0x97, 0x17, ansi, "\x1b[25m"},
      {0x07, 0x91, ansi, "\x1b[5;34;44m"},
      {0x17, 0x97, bright, "\x1b[104m"},            // bit 7 is the background's
      {-1, 0xC4, bright, "\x1b[0;31;101m"},
      {0x07, 0x01, rgb, "\x1b[38;2;0;0;170m"},      // the VGA's blue
      {0x07, 0x60, rgb, "\x1b[38;2;0;0;0;48;2;170;85;0m"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendAttributeChange(c.from, c.attr, c.style, out);
    EXPECT_EQ(out, c.sgr) << c.from << " to " << int{c.attr};
  }
}

TEST(TerminalEscapesTest, OwnColoursSetTheWholePen) {
  std::string out;
  AppendOwnColorPen(OwnColors{0x1741, RgbColor{1, 2, 3}, std::nullopt}, SgrStyle{true, false}, out);
  EXPECT_EQ(out, "\x1b[0;38;2;1;2;3;48;2;0;0;170m");
  out.clear();
  AppendOwnColorPen(OwnColors{0x9741, std::nullopt, RgbColor{9, 8, 7}}, SgrStyle{true, true}, out);
  EXPECT_EQ(out, "\x1b[0;38;2;170;170;170;48;2;9;8;7m");
}

TEST(TerminalEscapesTest, CursorShapesInBothForms) {
  std::string out;
  AppendCursorShape(true, false, out);
  AppendCursorShape(false, false, out);
  AppendCursorShape(true, true, out);
  AppendCursorShape(false, true, out);
  EXPECT_EQ(out, "\x1b[4 q\x1b[2 q\x1b[?2c\x1b[?6c");
}

}  // namespace
}  // namespace tintbox
