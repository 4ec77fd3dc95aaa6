#include "terminal/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tintbox {
namespace {

ScreenImage BlankScreen() {
  ScreenImage s;
  s.cells.fill(0x0720);
  s.cursorShape = CursorHidden;
  return s;
}

uint16_t& Cell(ScreenImage& s, int column, int row) { return s.cells[(row - 1) * ScreenColumns + column - 1]; }

// Draws the first frame and returns what the next one writes.
std::string NextFrame(Renderer& r, const ScreenImage& first, const ScreenImage& second, bool blinkVisible = true) {
  std::string out;
  r.Render(first, true, out);
  out.clear();
  r.Render(second, blinkVisible, out);
  return out;
}

TEST(RendererTest, FirstFrameClearsInBlackAndDrawsOnlyWhatIsNotBlank) {
  Renderer r({});
  std::string out;
  r.Render(BlankScreen(), true, out);
  EXPECT_EQ(out, "\x1b[0;37;40m\x1b[2J\x1b[?25l");

  ScreenImage s = BlankScreen();
  Cell(s, 80, 25) = 0x1720;  // a blank on Blue is not what the clear leaves
  Cell(s, 1, 1) = 0x0741;
  Renderer other({});
  out.clear();
  other.Render(s, true, out);
  EXPECT_EQ(out, "\x1b[0;37;40m\x1b[2J\x1b[HA\x1b[25;80H\x1b[44m \x1b[?25l");
}

TEST(RendererTest, UnchangedFrameWritesNothing) {
  Renderer r({});
  ScreenImage s = BlankScreen();
  EXPECT_EQ(NextFrame(r, s, s), "");
}

TEST(RendererTest, OneChangedCellWritesOnlyThatCell) {
  Renderer r({});
  ScreenImage a = BlankScreen(), b = a;
  Cell(b, 10, 5) = 0x0703;  // ♥ in the same colours
  EXPECT_EQ(NextFrame(r, a, b), "\x1b[5;10H\xe2\x99\xa5");
}

TEST(RendererTest, CursorMovesOnlyAcrossGaps) {
  Renderer r({});
  ScreenImage a = BlankScreen(), b = a;
  Cell(b, 10, 5) = 0x0741;
  Cell(b, 11, 5) = 0x0742;
  Cell(b, 14, 5) = 0x0743;
  Cell(b, 1, 6) = 0x0744;
  EXPECT_EQ(NextFrame(r, a, b), "\x1b[5;10HAB\x1b[2CC\x1b[6HD");
}

TEST(RendererTest, ColoursChangeOnlyWhereTheyDiffer) {
  Renderer r({});
  ScreenImage a = BlankScreen(), b = a;
  Cell(b, 1, 1) = 0x1E41;  // Yellow on Blue
  Cell(b, 2, 1) = 0x1E42;  // the same
  Cell(b, 3, 1) = 0x1C43;  // only the foreground changes
  EXPECT_EQ(NextFrame(r, a, b), "\x1b[H\x1b[93;44mAB\x1b[91mC");
}

struct ColourCase {
  uint8_t attr;
  const char* ansi16;
  const char* trueColor;
};

TEST(RendererTest, ColoursInBothModes) {
  // From Lightgray on Black, the colour change that each attribute needs.
  const ColourCase cases[] = {
      {0x01, "\x1b[34m", "\x1b[38;2;0;0;170m"},                      // Blue: BIOS 1 is ANSI 4
      {0x04, "\x1b[31m", "\x1b[38;2;170;0;0m"},                      // Red: BIOS 4 is ANSI 1
      {0x06, "\x1b[33m", "\x1b[38;2;170;85;0m"},                     // Brown, not dark yellow
      {0x0E, "\x1b[93m", "\x1b[38;2;255;255;85m"},                   // Yellow
      {0x08, "\x1b[90m", "\x1b[38;2;85;85;85m"},                     // Darkgray
      {0x60, "\x1b[30;43m", "\x1b[38;2;0;0;0;48;2;170;85;0m"},       // Black on Brown
      {0x17, "\x1b[44m", "\x1b[48;2;0;0;170m"},                      // Lightgray on Blue
      {0x3F, "\x1b[97;46m", "\x1b[38;2;255;255;255;48;2;0;170;170m"},  // White on Cyan
      {0x87, "\x1b[5m", "\x1b[5m"},                                  // blink
  };
  for (bool trueColor : {false, true}) {
    for (const ColourCase& c : cases) {
      RendererOptions options;
      options.trueColor = trueColor;
      Renderer r(options);
      ScreenImage a = BlankScreen(), b = a;
      if (trueColor) {
        // The first frame sets the colours in 24 bits too.
        std::string out;
        r.Render(a, true, out);
        EXPECT_NE(out.find("\x1b[0;38;2;170;170;170;48;2;0;0;0m"), std::string::npos);
      }
      Cell(b, 1, 2) = static_cast<uint16_t>(c.attr << 8 | 'X');
      EXPECT_EQ(NextFrame(r, a, b), std::string("\x1b[2H") + (trueColor ? c.trueColor : c.ansi16) + "X")
          << "attr " << int(c.attr) << " trueColor " << trueColor;
    }
  }
}

TEST(RendererTest, BrightBackgroundsInBothModes) {
  // Bit 7 is the background's bit 3 when the screen says so, and no cell blinks.
  const ColourCase cases[] = {
      {0x9F, "\x1b[97;104m", "\x1b[38;2;255;255;255;48;2;85;85;255m"},  // White on LightBlue
      {0xE0, "\x1b[30;103m", "\x1b[38;2;0;0;0;48;2;255;255;85m"},       // Black on Yellow
      {0x87, "\x1b[100m", "\x1b[48;2;85;85;85m"},                       // on Darkgray
  };
  for (bool trueColor : {false, true}) {
    for (const ColourCase& c : cases) {
      RendererOptions options;
      options.trueColor = trueColor;
      options.softwareBlink = true;  // nothing to blank either
      Renderer r(options);
      ScreenImage a = BlankScreen();
      a.brightBackgrounds = true;
      ScreenImage b = a;
      Cell(b, 1, 2) = static_cast<uint16_t>(c.attr << 8 | 'X');
      EXPECT_FALSE(HasBlinkingCells(b));
      std::string want = std::string("\x1b[2H") + (trueColor ? c.trueColor : c.ansi16) + "X";
      EXPECT_EQ(NextFrame(r, a, b, false), want) << "attr " << int(c.attr) << " trueColor " << trueColor;
    }
  }
}

TEST(RendererTest, TurningBrightBackgroundsOnAndOffRedrawsTheScreen) {
  Renderer r({});
  ScreenImage blink = BlankScreen();
  Cell(blink, 3, 1) = 0x9F41;
  ScreenImage bright = blink;
  bright.brightBackgrounds = true;
  // Only the cells with bit 7 are drawn again.
  EXPECT_EQ(NextFrame(r, blink, bright), "\x1b[1;3H\x1b[0;97;104mA");
  std::string out;
  r.Render(blink, true, out);
  EXPECT_EQ(out, "\x1b[1;3H\x1b[0;5;97;44mA");
}

TEST(RendererTest, CursorShapes) {
  Renderer r({});
  ScreenImage a = BlankScreen(), b = a;
  b.cursorShape = CursorInsert;
  b.cursorX = 39;
  b.cursorY = 11;
  EXPECT_EQ(NextFrame(r, a, b), "\x1b[4 q\x1b[12;40H\x1b[?25h");  // steady underline
  ScreenImage c = b;
  c.cursorShape = CursorOverwrite;
  std::string out;
  r.Render(c, true, out);
  EXPECT_EQ(out, "\x1b[2 q");  // steady block, already in place
  ScreenImage d = c;
  d.cursorShape = CursorHidden;
  out.clear();
  r.Render(d, true, out);
  EXPECT_EQ(out, "\x1b[?25l");

  RendererOptions linuxConsole;
  linuxConsole.linuxConsole = true;
  Renderer lc(linuxConsole);
  EXPECT_EQ(NextFrame(lc, a, b), "\x1b[?2c\x1b[12;40H\x1b[?25h");
}

TEST(RendererTest, SoftwareBlinkBlanksTheCellWithoutTouchingTheScreen) {
  RendererOptions options;
  options.softwareBlink = true;
  Renderer r(options);
  ScreenImage a = BlankScreen();
  Cell(a, 5, 3) = 0xCE41;  // blinking Yellow on Red 'A'
  const ScreenImage copy = a;
  std::string out;
  r.Render(a, true, out);
  EXPECT_EQ(out.find("\x1b[5m"), std::string::npos);  // no SGR 5: the terminal would not blink anyway
  EXPECT_NE(out.find("\x1b[93;41mA"), std::string::npos);
  out.clear();
  r.Render(a, false, out);
  EXPECT_EQ(out, "\x1b[3;5H ");  // the same colours (still set), blank
  out.clear();
  r.Render(a, true, out);
  EXPECT_EQ(out, "\x1b[3;5HA");
  EXPECT_EQ(a.cells, copy.cells);
}

TEST(RendererTest, InvalidateRepaintsEverything) {
  Renderer r({});
  ScreenImage s = BlankScreen();
  std::string first, again;
  r.Render(s, true, first);
  r.Invalidate();
  r.Render(s, true, again);
  EXPECT_EQ(first, again);
}

// Rows 1..24 full of text, a letter of its own on each, and a status row.
ScreenImage Picture(int firstLetter) {
  ScreenImage s = BlankScreen();
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column)
      Cell(s, column, row) = static_cast<uint16_t>(0x0700 | ('A' + (firstLetter + row) % 26));
  for (int column = 1; column <= 80; ++column) Cell(s, column, 25) = 0x1720;
  return s;
}

TEST(RendererTest, AOneRowShiftOfThePageScrollsTheTerminalAndDrawsTheNewRow) {
  struct Case {
    const char* name;
    int from, to;
    const char* scroll;
    int newRow;
  };
  const Case cases[] = {
      {"up", 0, 1, "\x1b[1;24r\x1b[M\x1b[r", 24},
      {"down", 1, 0, "\x1b[1;24r\x1b[L\x1b[r", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer r({});
    ScreenImage a = Picture(c.from), b = Picture(c.to);
    Cell(b, 5, 25) = 0x1C31;  // the status line changes too, and is not scrolled
    std::string out = NextFrame(r, a, b);
    // The row that comes in takes the current colours: Black under it first.
    const std::string start = std::string("\x1b[40m") + c.scroll;
    ASSERT_EQ(out.rfind(start, 0), 0u) << out;
    std::string rest = out.substr(start.size());
    // Then only the row that came in and the status cell are written.
    const std::string row(80, static_cast<char>(Cell(b, 1, c.newRow) & 0xFF));
    const std::string place = c.newRow == 1 ? "" : "\x1b[24H";
    EXPECT_EQ(rest, place + row + "\x1b[25;5H\x1b[91;44m1") << rest;
    EXPECT_LT(out.size(), 120u);
    // What the terminal now shows is known: the same frame again writes nothing.
    EXPECT_EQ(NextFrame(r, b, b), "");
  }
}

TEST(RendererTest, NoScrollWhereTheRowsDoNotMoveOrWritingThemIsCheaper) {
  Renderer r({});
  ScreenImage a = BlankScreen(), b = a;
  Cell(a, 1, 3) = 0x0741;  // a few cells that moved up one row
  Cell(b, 1, 2) = 0x0741;
  std::string out = NextFrame(r, a, b);
  EXPECT_EQ(out.find("\x1b[1;24r"), std::string::npos) << out;
  // A whole new picture is no shift either.
  Renderer other({});
  ScreenImage c = Picture(0), d = Picture(5);
  out = NextFrame(other, c, d);
  EXPECT_EQ(out.find("r\x1b["), std::string::npos);
}

TEST(RendererTest, WithoutUtf8GlyphsHaveAsciiStandIns) {
  RendererOptions options;
  options.utf8 = false;
  Renderer r(options);
  ScreenImage a = BlankScreen(), b = a;
  Cell(b, 1, 1) = 0x07C9;  // ╔
  Cell(b, 2, 1) = 0x07CD;  // ═
  Cell(b, 3, 1) = 0x07DB;  // █
  EXPECT_EQ(NextFrame(r, a, b), "\x1b[H+-#");
}

}  // namespace
}  // namespace tintbox
