// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/Colors.h"
#include "console/Cp437.h"
#include "console/Pacing.h"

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
  Cell(b, 30, 6) = 0x0745;
  // Two blanks in the pen's colours are cheaper written again than jumped;
  // the next row's start is a line feed and a carriage return away.
  EXPECT_EQ(NextFrame(r, a, b), "\x1b[5;10HAB  C\n\rD\x1b[28CE");
}

struct MoveCase {
  const char* name;
  int fromColumn, fromRow;  // the cell written first: the cursor ends up after it
  int toColumn, toRow;      // the cell written next, in the same colours
  const char* move;
};

TEST(RendererTest, EachJumpTakesTheCheapestMove) {
  const MoveCase cases[] = {
      {"back one: BS", 10, 5, 10, 5, "\b"},
      {"down one, same column: LF", 10, 5, 11, 6, "\n"},
      {"up one, same column: RI", 10, 5, 11, 4, "\x1bM"},
      {"next row's start: CR LF", 10, 5, 1, 6, "\n\r"},
      {"along the row: CUF", 10, 5, 40, 5, "\x1b[29C"},
      {"back along the row: CUB", 40, 5, 10, 5, "\x1b[31D"},
      {"into the status row: LF and a blank written again", 10, 24, 12, 25, "\n "},
      {"far: CUP", 70, 2, 3, 20, "\x1b[20;3H"},
      {"same column far down: CUD", 10, 3, 11, 20, "\x1b[17B"},
      {"after the last column, same row: CHA, not relative", 80, 5, 70, 5, "\x1b[70G"},
      {"after the last column, next row's start: CR LF", 80, 5, 1, 6, "\r\n"},
      {"after the last column, the row below: CHA then LF", 80, 5, 80, 6, "\x1b[80G\n"},
  };
  for (const MoveCase& c : cases) {
    Renderer r({});
    ScreenImage a = BlankScreen(), b = a;
    Cell(a, c.fromColumn, c.fromRow) = 0x0741;
    Cell(b, c.fromColumn, c.fromRow) = 0x0741;
    Cell(b, c.toColumn, c.toRow) = 0x0742;
    EXPECT_EQ(NextFrame(r, a, b), std::string(c.move) + "B") << c.name;
  }
}

// A typed key changes its cell and the status line's column digit, which is in
// other colours: the cell that needs no colour change goes first, so one colour
// change does for the frame, and the cursor ends where the last cell left it.
TEST(RendererTest, CellsThePenFitsGoFirst) {
  Renderer r({});
  ScreenImage a = BlankScreen();
  a.cursorShape = CursorOverwrite;
  Cell(a, 10, 5) = 0x1E41;   // typed: Yellow on Blue
  Cell(a, 6, 25) = 0x3031;   // the status line's digit: Black on Cyan
  a.cursorX = 10;             // column 11
  a.cursorY = 4;
  ScreenImage b = a;
  Cell(b, 11, 5) = 0x1E42;
  Cell(b, 6, 25) = 0x3032;
  b.cursorX = 11;
  EXPECT_EQ(NextFrame(r, a, b), "\x1b[25;6H2\x1b[5;11H\x1b[93;44mB");
  ScreenImage c = b;
  Cell(c, 12, 5) = 0x1E43;
  Cell(c, 6, 25) = 0x3033;
  c.cursorX = 12;
  std::string out;
  r.Render(c, true, out);
  EXPECT_EQ(out, "C\x1b[25;6H\x1b[30;46m3\x1b[5;13H");
}

// Nearest first is tried against reading order, and the shorter kept: from
// the top left, the nearer cell first would cost a long way back.
TEST(RendererTest, ReadingOrderWhereNearestFirstWouldTakeLonger) {
  Renderer r({});
  ScreenImage a = BlankScreen(), b = a;
  Cell(b, 42, 20) = 0x0741;
  Cell(b, 9, 21) = 0x0741;
  EXPECT_EQ(NextFrame(r, a, b), "\x1b[20;42HA\n\x1b[9GA");
}

TEST(RendererTest, ABlanksForegroundIsFreeExceptUnderTheCursor) {
  RendererOptions options;
  options.freeBlankForeground = true;
  Renderer r(options);
  ScreenImage a = BlankScreen(), b = a;
  Cell(a, 1, 1) = 0x1E41;  // leaves the pen Yellow on Blue
  Cell(b, 1, 1) = 0x1E41;
  Cell(b, 2, 1) = 0x1720;  // a blank on Blue: no colour change
  Cell(b, 5, 3) = 0x0E20;  // a blank on Black in another foreground: looks the same, not written
  EXPECT_EQ(NextFrame(r, a, b), " ");
  ScreenImage c = b;
  c.cursorShape = CursorOverwrite;  // the block cursor shows its cell's foreground
  c.cursorX = 4;
  c.cursorY = 2;
  std::string out;
  r.Render(c, true, out);
  EXPECT_EQ(out, "\x1b[3;5H\x1b[40m \x1b[2 q\b\x1b[?25h");  // Yellow is the pen's already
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
      {0x9F, "\x1b[97;104m", "\x1b[38;2;255;255;255;48;2;85;85;255m"},  // White on Lightblue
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
  // Only the cells with bit 7 are drawn again: a cursor move, the colours, the cell.
  std::string out = NextFrame(r, blink, bright);
  EXPECT_TRUE(out.ends_with("\x1b[0;97;104mA")) << ::testing::PrintToString(out);
  EXPECT_LE(out.size(), std::string("\x1b[1;3H\x1b[0;97;104mA").size()) << ::testing::PrintToString(out);
  out.clear();
  r.Render(blink, true, out);
  EXPECT_TRUE(out.ends_with("\x1b[0;5;97;44mA")) << ::testing::PrintToString(out);
  EXPECT_LE(out.size(), std::string("\x1b[1;3H\x1b[0;5;97;44mA").size()) << ::testing::PrintToString(out);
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
  EXPECT_EQ(out, "\b ");  // the same colours (still set), blank
  out.clear();
  r.Render(a, true, out);
  EXPECT_EQ(out, "\bA");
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
    // (the move to the status cell is the renderer's cheapest, whichever it is)
    EXPECT_EQ(rest.rfind(place + row, 0), 0u) << rest;
    const std::string status = "\x1b[91;44m1";
    ASSERT_GE(rest.size(), place.size() + row.size() + status.size());
    EXPECT_EQ(rest.substr(rest.size() - status.size()), status) << rest;
    EXPECT_LE(rest.size(), place.size() + row.size() + status.size() + 8) << rest;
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

// A strict terminal that runs what the renderer writes: it fails the test on
// anything a real terminal could take differently (a relative move or a
// character from the pending-wrap position, a line feed that would scroll).
struct StrictTerminal {
  struct Shown {
    char32_t glyph = U' ';
    int fore = 7, back = 0;
    bool blink = false;
  };
  std::array<Shown, ScreenCells> cells{};
  // What a deleted or inserted character leaves: terminals differ in its
  // colours, so it must be written again.
  static constexpr Shown Unfilled{U'?', -2, -2, false};
  int x = 0, y = 0;
  bool wrapPending = false;
  int fore = -1, back = -1;  // -1: the terminal's own default, not a VGA colour
  bool blink = false;
  bool cursorShown = true;

  static int VgaIndex(int red, int green, int blue) {
    for (int c = 0; c < 16; ++c)
      if (VgaPalette[c].red == red && VgaPalette[c].green == green && VgaPalette[c].blue == blue) return c;
    return -1;
  }
  static int BiosFromAnsi(int ansi) { return (ansi & 2) | (ansi & 1) << 2 | (ansi & 4) >> 2; }

  void Relative() {
    if (wrapPending) ADD_FAILURE() << "a relative move from the pending-wrap position";
    wrapPending = false;
  }
  void Sgr(const std::vector<int>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
      int n = p[i];
      if (n == 0) fore = back = -1, blink = false;
      else if (n == 5) blink = true;
      else if (n == 25) blink = false;
      else if (n >= 30 && n <= 37) fore = BiosFromAnsi(n - 30);
      else if (n >= 90 && n <= 97) fore = 8 + BiosFromAnsi(n - 90);
      else if (n >= 40 && n <= 47) back = BiosFromAnsi(n - 40);
      else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
        int c = VgaIndex(p[i + 2], p[i + 3], p[i + 4]);
        (n == 38 ? fore : back) = c;
        i += 4;
      } else {
        ADD_FAILURE() << "SGR " << n;
      }
    }
  }
  void Csi(const std::string& params, char final) {
    if (!params.empty() && (params[0] == '?' || params.back() == ' ')) return;  // modes, cursor style
    std::vector<int> p;
    size_t start = 0;
    for (;;) {
      size_t end = params.find(';', start);
      std::string part = params.substr(start, end == std::string::npos ? std::string::npos : end - start);
      p.push_back(part.empty() ? -1 : std::stoi(part));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    auto arg = [&](size_t i) { return i < p.size() && p[i] > 0 ? p[i] : 1; };
    switch (final) {
      case 'H':
        y = arg(0) - 1, x = arg(1) - 1, wrapPending = false;
        break;
      case 'G':
        x = arg(0) - 1, wrapPending = false;
        break;
      case 'd':
        Relative();
        y = arg(0) - 1;
        break;
      case 'A':
        Relative();
        y -= arg(0);
        break;
      case 'B':
        Relative();
        y += arg(0);
        break;
      case 'C':
        Relative();
        x += arg(0);
        break;
      case 'D':
        Relative();
        x -= arg(0);
        break;
      case 'm':
        for (int& v : p) v = v < 0 ? 0 : v;
        Sgr(p);
        break;
      case 'J':
        for (Shown& c : cells) c = Shown{U' ', fore, back, false};
        break;
      case 'P':  // characters deleted: the rest of the row moves left
      case '@': {  // characters inserted: the row moves right
        if (wrapPending) ADD_FAILURE() << "a character deleted or inserted from the pending-wrap position";
        Shown* row = &cells[static_cast<size_t>(y * ScreenColumns)];
        const int n = std::min(arg(0), ScreenColumns - x);
        if (final == 'P') {
          std::copy(row + x + n, row + ScreenColumns, row + x);
          std::fill(row + ScreenColumns - n, row + ScreenColumns, Unfilled);
        } else {
          std::copy_backward(row + x, row + ScreenColumns - n, row + ScreenColumns);
          std::fill(row + x, row + x + n, Unfilled);
        }
        break;
      }
      default:
        ADD_FAILURE() << "CSI " << params << final;
    }
    if (x < 0 || x >= ScreenColumns || y < 0 || y >= ScreenRows) ADD_FAILURE() << "cursor off the screen";
  }
  void Put(char32_t glyph) {
    if (wrapPending) ADD_FAILURE() << "a character from the pending-wrap position";
    cells[y * ScreenColumns + x] = Shown{glyph, fore, back, blink};
    if (x + 1 < ScreenColumns) ++x;
    else wrapPending = true;
  }
  void Run(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        size_t j = i + 2;
        while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
        Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
      } else if (b == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == 'M') {
        Relative();
        if (y == 0) ADD_FAILURE() << "a reverse index on the top row scrolls";
        --y;
        i += 2;
      } else if (b == '\r') {
        x = 0, wrapPending = false, ++i;
      } else if (b == '\n') {
        Relative();
        if (y + 1 >= ScreenRows) ADD_FAILURE() << "a line feed on the last row scrolls";
        ++y, ++i;
      } else if (b == '\b') {
        Relative();
        --x, ++i;
      } else {
        char32_t ch = b;
        int more = b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (more) ch = b & (more == 2 ? 0x0F : 0x1F);
        for (int k = 1; k <= more; ++k) ch = ch << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        Put(ch);
        i += 1 + more;
      }
    }
  }
  // Whether the terminal looks like the screen: glyphs and backgrounds
  // everywhere, foregrounds and blink where there is something to see or
  // the cursor stands.
  ::testing::AssertionResult LooksLike(const ScreenImage& screen) const {
    bool cursorOn = (screen.cursorShape & 0x2000) == 0;
    if (cursorOn && (x != screen.cursorX || y != screen.cursorY || wrapPending))
      return ::testing::AssertionFailure() << "the cursor is not in place";
    for (int i = 0; i < ScreenCells; ++i) {
      uint16_t w = screen.cells[i];
      const Shown& c = cells[i];
      bool exact = cursorOn && i == screen.cursorY * ScreenColumns + screen.cursorX;
      bool ok = c.glyph == Cp437Glyphs[w & 0xFF] && c.back == (w >> 12 & 7);
      if (c.glyph != U' ' || exact) ok = ok && c.fore == (w >> 8 & 0x0F) && c.blink == ((w & 0x8000) != 0);
      if (!ok) return ::testing::AssertionFailure() << "cell " << i % ScreenColumns + 1 << "," << i / ScreenColumns + 1;
    }
    return ::testing::AssertionSuccess();
  }
};

// Rows 1..24 of a wide page's picture from page column left on (each cell
// its own glyph and colours), the status line apart.
ScreenImage WidePicture(int left) {
  ScreenImage s = BlankScreen();
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column) {
      const int x = left + column;
      const bool used = (row * 7 + x * 3) % 11 < 6;
      Cell(s, column, row) = used ? static_cast<uint16_t>(((x / 10 + row) % 15 + 1) << 8 | (0xB0 + (x + row) % 48)) : 0x0720;
    }
  for (int column = 1; column <= 80; ++column) Cell(s, column, 25) = 0x1720;
  return s;
}

TEST(RendererTest, AOneColumnMoveOfTheViewShiftsTheRowsAndDrawsTheNewColumn) {
  struct Case {
    const char* name;
    int from, to;
    const char* shift;
  };
  const Case cases[] = {
      {"view right: rows pulled left", 40, 41, "\x1b[P"},
      {"view left: rows pushed right", 41, 40, "\x1b[@"},
  };
  for (bool trueColor : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (trueColor ? ", 24-bit" : ", 16 colours"));
      RendererOptions options;
      options.trueColor = trueColor;
      Renderer r(options);
      StrictTerminal terminal;
      ScreenImage a = WidePicture(c.from), b = WidePicture(c.to);
      Cell(b, 5, 25) = 0x1C31;  // the status line changes too, and is not shifted
      std::string out;
      r.Render(a, true, out);
      terminal.Run(out);
      out.clear();
      r.Render(b, true, out);
      terminal.Run(out);
      EXPECT_TRUE(terminal.LooksLike(b));
      // Every row of the view moved by the terminal, once.
      size_t shifts = 0;
      for (size_t at = out.find(c.shift); at != std::string::npos; at = out.find(c.shift, at + 1)) ++shifts;
      EXPECT_EQ(shifts, 24u) << out;
      // The column that came in and the status cell: a small part of
      // the ~7 KB of rewriting every cell.
      EXPECT_LT(out.size(), trueColor ? 1000u : 600u) << out;
      out.clear();
      r.Render(b, true, out);
      EXPECT_EQ(out, "");
    }
}

TEST(RendererTest, NoColumnShiftWhereTheRowsDoNotMove) {
  // A few cells that moved one column, and a picture moved by a row, which
  // the terminal scrolls instead.
  Renderer r({});
  ScreenImage a = BlankScreen(), b = a;
  Cell(a, 3, 5) = 0x0741;
  Cell(b, 2, 5) = 0x0741;
  std::string out = NextFrame(r, a, b);
  EXPECT_EQ(out.find("\x1b[P"), std::string::npos) << out;
  Renderer other({});
  out = NextFrame(other, Picture(0), Picture(1));
  EXPECT_EQ(out.find("\x1b[P"), std::string::npos) << out;
  EXPECT_EQ(out.find("\x1b[@"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[1;24r"), std::string::npos) << out;
}

// Random frames, sparse and dense, through the strict terminal: after every
// frame it must show the screen, whatever order and moves the renderer chose.
TEST(RendererTest, RandomFramesReachTheTerminalExactly) {
  for (bool trueColor : {false, true}) {
    RendererOptions options;
    options.trueColor = trueColor;
    options.freeBlankForeground = trueColor;  // each way once
    Renderer r(options);
    StrictTerminal terminal;
    ScreenImage s = BlankScreen();
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
      seed = seed * 1103515245 + 12345;
      return (seed >> 8) % n;
    };
    const uint8_t glyphs[] = {' ', 'A', 'z', 0x00, 0xFF, 0xB3, 0xDB, 0x03};
    const uint8_t attrs[] = {0x07, 0x17, 0x1E, 0x70, 0x8F, 0x4F, 0x0E, 0x30};
    for (int frame = 0; frame < 400; ++frame) {
      int changes = frame % 10 == 0 ? 1500 : static_cast<int>(next(12));
      for (int k = 0; k < changes; ++k) {
        // Near the corners and the last row and column more often: that is where moves go wrong.
        int x = next(3) == 0 ? (next(2) ? 0 : 79) - static_cast<int>(next(3)) * (next(2) ? -1 : 1) : next(80);
        int y = next(3) == 0 ? (next(2) ? 0 : 24) : next(25);
        x = std::clamp(x, 0, 79);
        s.cells[y * ScreenColumns + x] = static_cast<uint16_t>(attrs[next(8)] << 8 | glyphs[next(8)]);
      }
      s.cursorShape = next(4) == 0 ? CursorHidden : next(2) ? CursorInsert : CursorOverwrite;
      s.cursorX = static_cast<uint8_t>(next(3) == 0 ? 79 : next(80));
      s.cursorY = static_cast<uint8_t>(next(3) == 0 ? 24 : next(25));
      std::string out;
      r.Render(s, true, out);
      terminal.Run(out);
      ASSERT_TRUE(terminal.LooksLike(s)) << "frame " << frame << (trueColor ? ", 24-bit" : ", 16 colours");
    }
  }
}

TEST(RendererTest, OwnColoursInA24BitTerminalAndTheNearestInOthers) {
  ScreenImage a = BlankScreen(), b = a;
  Cell(b, 3, 2) = 0x0641;  // A, Brown on Black: the nearest of its own colours
  b.ownColors[ScreenColumns + 2] = OwnColors{0x0641, RgbColor{200, 100, 10}, RgbColor{1, 2, 3}};
  {
    Renderer r({});
    EXPECT_EQ(NextFrame(r, a, b), "\x1b[2;3H\x1b[33mA");
  }
  RendererOptions options;
  options.trueColor = true;
  Renderer r(options);
  std::string out = NextFrame(r, a, b);
  EXPECT_NE(out.find("\x1b[0;38;2;200;100;10;48;2;1;2;3mA"), std::string::npos) << out;
  out.clear();
  r.Render(b, true, out);
  EXPECT_EQ(out, "");  // shown already
  // Only the colours change: the cell is written again.
  ScreenImage c = b;
  c.ownColors.begin()->second.back.reset();
  out.clear();
  r.Render(c, true, out);
  EXPECT_NE(out.find("38;2;200;100;10;48;2;0;0;0mA"), std::string::npos) << out;
  // They go: the attribute's colours come back.
  out.clear();
  r.Render(a, true, out);
  out.clear();
  ScreenImage d = a;
  Cell(d, 3, 2) = 0x0641;
  r.Render(d, true, out);
  EXPECT_NE(out.find("38;2;170;85;0"), std::string::npos) << out;
  EXPECT_EQ(out.find("200;100;10"), std::string::npos) << out;
}

}  // namespace
}  // namespace tintbox
