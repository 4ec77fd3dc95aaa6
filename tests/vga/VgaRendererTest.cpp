// SPDX-License-Identifier: GPL-2.0-or-later
// The VGA renderer against a reference worked out pixel by pixel from the
// font file.
#include "vga/VgaRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "vga/FontReference.h"

namespace tintbox {
namespace {

using testing::ReferencePixel;

// Every character in many attributes, blinking ones among them.
ScreenImage AllCharacters() {
  ScreenImage screen;
  for (int i = 0; i < ScreenCells; ++i) {
    uint8_t ch = static_cast<uint8_t>(i);
    uint8_t attr = static_cast<uint8_t>((i * 37 + i / 256) & 0xFF);
    screen.cells[i] = static_cast<uint16_t>(attr << 8 | ch);
  }
  screen.cursorShape = CursorHidden;
  return screen;
}

std::vector<Pixel> Render(const ScreenImage& screen, BlinkPhase phase) {
  std::vector<Pixel> pixels(PixelWidth * PixelHeight, 0);
  RenderScreen(screen, phase, pixels.data(), PixelWidth);
  return pixels;
}

int CountDifferences(const std::vector<Pixel>& pixels, const ScreenImage& screen, bool blinkShown) {
  int differences = 0;
  for (int y = 0; y < PixelHeight; ++y)
    for (int x = 0; x < PixelWidth; ++x)
      if ((pixels[y * PixelWidth + x] & 0xFFFFFF) != ReferencePixel(screen.cells.data(), x, y, blinkShown)) {
        if (differences++ < 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
  return differences;
}

TEST(VgaRendererTest, EveryCharacterAndColourMatchesTheFontPixelForPixel) {
  ScreenImage screen = AllCharacters();
  EXPECT_EQ(CountDifferences(Render(screen, {true, true}), screen, true), 0);
  EXPECT_EQ(CountDifferences(Render(screen, {false, true}), screen, false), 0);
  // With blinking turned off, bit 7 is a bright background in every phase.
  screen.brightBackgrounds = true;
  for (bool shown : {true, false}) {
    auto pixels = Render(screen, {shown, true});
    int differences = 0;
    for (int y = 0; y < PixelHeight; ++y)
      for (int x = 0; x < PixelWidth; ++x)
        differences += (pixels[y * PixelWidth + x] & 0xFFFFFF) != ReferencePixel(screen.cells.data(), x, y, true, true);
    EXPECT_EQ(differences, 0);
  }
}

TEST(VgaRendererTest, AStillPictureShowsBlinkingCharactersOrBrightBackgrounds) {
  ScreenImage screen = AllCharacters();
  for (bool bright : {false, true}) {
    std::vector<Pixel> pixels(PixelWidth * PixelHeight, 0);
    RenderCells(screen.cells.data(), ScreenRows, bright, pixels.data(), PixelWidth);
    int differences = 0;
    for (int y = 0; y < PixelHeight; ++y)
      for (int x = 0; x < PixelWidth; ++x)
        differences += (pixels[y * PixelWidth + x] & 0xFFFFFF) != ReferencePixel(screen.cells.data(), x, y, true, bright);
    EXPECT_EQ(differences, 0) << (bright ? "bright backgrounds" : "blinking shown");
  }
}

TEST(VgaRendererTest, NinthColumnRepeatsOnlyForTheLineCharacters) {
  ScreenImage screen = AllCharacters();
  for (uint16_t& word : screen.cells) word = static_cast<uint16_t>(0x0F00 | (word & 0xFF));  // White on Black
  auto pixels = Render(screen, {});
  // Row 0 holds characters 0..79, row 2 holds 160..239: C4 (─) and CD (═) join
  // their neighbours; B3 (│) and B0 (░) belong to the unrepeated range.
  auto at = [&](uint8_t ch, int line) {
    int index = ch;
    return pixels[((index / 80) * CellHeight + line) * PixelWidth + (index % 80) * CellWidth + 8] & 0xFFFFFF;
  };
  int lineOfDash = 0;
  for (int line = 0; line < 16; ++line)
    if (testing::FontFileGlyphs()[0xC4][line] == 0xFF) lineOfDash = line;
  EXPECT_EQ(at(0xC4, lineOfDash), 0xFFFFFFu);
  EXPECT_EQ(at(0xDB, 0), 0xFFFFFFu);  // █ fills its 9th column
  for (int line = 0; line < 16; ++line) {
    EXPECT_EQ(at(0xB0, line), 0u) << line;  // ░ ends at its 8th column
    EXPECT_EQ(at(0xFE, line), 0u) << line;
  }
}

TEST(VgaRendererTest, CursorShapesAsThePcDrewThem) {
  struct Case {
    const char* what;
    uint16_t shape;
    bool phase;
    int first, last;  // scan lines in the cursor's colour; first > last: none
  } cases[] = {
      {"insert: underline", CursorInsert, true, 14, 15},
      {"overwrite: block", CursorOverwrite, true, 0, 15},
      {"hidden", CursorHidden, true, 1, 0},
      {"insert in its off phase", CursorInsert, false, 1, 0},
      {"overwrite in its off phase", CursorOverwrite, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenImage screen;
    screen.cells.fill(0x1E20);  // spaces, Yellow on Blue
    screen.cursorX = 79;
    screen.cursorY = 24;
    screen.cursorShape = c.shape;
    auto pixels = Render(screen, {true, c.phase});
    Pixel yellow = PixelOf(VgaPalette[Yellow]), blue = PixelOf(VgaPalette[Blue]);
    for (int line = 0; line < CellHeight; ++line) {
      bool lit = line >= c.first && line <= c.last;
      for (int x = 0; x < CellWidth; ++x)
        ASSERT_EQ(pixels[(24 * CellHeight + line) * PixelWidth + 79 * CellWidth + x], lit ? yellow : blue)
            << "line " << line << " column " << x;
    }
    // No other cell is touched.
    EXPECT_EQ(pixels[(24 * CellHeight + 15) * PixelWidth + 78 * CellWidth + 8], blue);
  }
}

TEST(VgaRendererTest, BlinkAndCursorFollowTheFrameCounter) {
  // Frame by frame: the cursor turns every 8 frames, blinking characters every 16.
  for (int64_t frame = 0; frame < 96; ++frame) {
    BlinkPhase phase = PhaseOfFrame(frame);
    EXPECT_EQ(phase.cursor, frame % 16 < 8) << frame;
    EXPECT_EQ(phase.characters, frame % 32 < 16) << frame;
  }
  EXPECT_EQ(NextChangeFrame(0, true, false), 8);
  EXPECT_EQ(NextChangeFrame(7, true, true), 8);
  EXPECT_EQ(NextChangeFrame(8, false, true), 16);
  EXPECT_EQ(NextChangeFrame(31, false, true), 32);
  EXPECT_EQ(NextChangeFrame(5, false, false), -1);
  // 70 frames a second: frame 70 starts just before one second.
  EXPECT_LT(FrameStartNs(70), 1000000000);
  EXPECT_GT(FrameStartNs(71), 1000000000);
  EXPECT_EQ(FrameAt(FrameStartNs(123)), 123);
  EXPECT_EQ(FrameAt(FrameStartNs(123) - 1), 122);
}

TEST(VgaRendererTest, ChangedCellsAreWhatLooksDifferent) {
  ScreenImage before;
  before.cells.fill(0x0720);
  before.cells[5 * 80 + 7] = 0x8F41;  // a blinking A at column 7, row 5
  before.cursorX = 2;
  before.cursorY = 20;
  before.cursorShape = CursorInsert;
  struct Case {
    const char* what;
    void (*change)(ScreenImage&);
    BlinkPhase phase;
    CellRect expected;
  } cases[] = {
      {"nothing", [](ScreenImage&) {}, {true, true}, {0, 0, 0, 0}},
      {"one cell and another", [](ScreenImage& s) { s.cells[1 * 80 + 3] = 0x1E58, s.cells[2 * 80 + 70] = 0x0758; },
       {true, true}, {3, 1, 68, 2}},
      {"the blink turned", [](ScreenImage&) {}, {false, true}, {7, 5, 1, 1}},
      {"the cursor turned", [](ScreenImage&) {}, {true, false}, {2, 20, 1, 1}},
      {"the cursor moved", [](ScreenImage& s) { s.cursorX = 4, s.cursorY = 22; }, {true, true}, {2, 20, 3, 3}},
      {"the cursor's shape", [](ScreenImage& s) { s.cursorShape = CursorOverwrite; }, {true, true}, {2, 20, 1, 1}},
      {"an outline came", [](ScreenImage& s) { s.outlined = {10 * 80 + 40}; }, {true, true}, {40, 10, 1, 1}},
  };
  for (const Case& c : cases) {
    ScreenImage now = before;
    c.change(now);
    CellRect got = ChangedCells(before, BlinkPhase{true, true}, now, c.phase);
    EXPECT_EQ(got.columns == 0, c.expected.columns == 0) << c.what;
    if (c.expected.columns == 0) continue;
    EXPECT_EQ(got.left, c.expected.left) << c.what;
    EXPECT_EQ(got.top, c.expected.top) << c.what;
    EXPECT_EQ(got.columns, c.expected.columns) << c.what;
    EXPECT_EQ(got.rows, c.expected.rows) << c.what;
  }
  // An outline that moves changes its old cell and its new one; one that
  // stays, nothing.
  ScreenImage outlined = before, moved = before;
  outlined.outlined = {10 * 80 + 40, 3};
  moved.outlined = {3, 12 * 80 + 42};
  CellRect got = ChangedCells(outlined, {true, true}, moved, {true, true});
  EXPECT_EQ(got.left, 40);
  EXPECT_EQ(got.top, 10);
  EXPECT_EQ(got.columns, 3);
  EXPECT_EQ(got.rows, 3);
  EXPECT_EQ(ChangedCells(outlined, {true, true}, outlined, {true, true}).columns, 0);
  // A hidden cursor that turns changes nothing.
  before.cursorShape = CursorHidden;
  EXPECT_EQ(ChangedCells(before, {true, true}, before, {true, false}).columns, 0);
}

TEST(VgaRendererTest, AnOutlinedCellHasItsEdgeInTheOppositeColours) {
  ScreenImage screen;
  screen.cells.fill(0x1E20);  // spaces, Yellow on Blue
  screen.cells[3 * 80 + 5] = 0x1EDB;  // a full block: all Yellow
  screen.cursorShape = CursorHidden;
  screen.outlined = {3 * 80 + 4, 3 * 80 + 5};
  const std::vector<Pixel> pixels = Render(screen, {true, true});
  const Pixel blue = PixelOf(VgaPalette[Blue]), yellow = PixelOf(VgaPalette[Yellow]);
  auto at = [&](int column, int x, int line) {
    return pixels[static_cast<size_t>((3 * CellHeight + line) * PixelWidth + column * CellWidth + x)];
  };
  for (int column : {4, 5}) {
    const Pixel inside = column == 4 ? blue : yellow, edge = inside ^ 0x00FFFFFF;
    for (int line = 0; line < CellHeight; ++line)
      for (int x = 0; x < CellWidth; ++x) {
        const bool onEdge = line == 0 || line == CellHeight - 1 || x == 0 || x == CellWidth - 1;
        ASSERT_EQ(at(column, x, line), onEdge ? edge : inside) << "column " << column << " x " << x << " line " << line;
      }
  }
  // The cells beside are untouched.
  EXPECT_EQ(at(3, CellWidth - 1, 0), blue);
  EXPECT_EQ(at(6, 0, 0), blue);
  // Drawn in a rectangle that leaves the cell out, the outline is not drawn.
  std::vector<Pixel> part(PixelWidth * PixelHeight, 0);
  RenderCellRect(screen, {true, true}, CellRect{0, 0, 4, 25}, part.data(), PixelWidth);
  EXPECT_EQ(part[static_cast<size_t>(3 * CellHeight * PixelWidth + 4 * CellWidth)], 0u);
}

TEST(VgaRendererTest, OwnColoursHoldWhileTheirCellHoldsItsWord) {
  ScreenImage screen;
  screen.cells.fill(0x0720);
  screen.cursorShape = CursorHidden;
  screen.cells[0] = 0x06DB;
  screen.ownColors[0] = OwnColors{0x06DB, RgbColor{200, 100, 10}, {}};
  screen.cells[1] = 0x0720;
  screen.ownColors[1] = OwnColors{0x0720, {}, RgbColor{1, 2, 3}};
  std::vector<Pixel> pixels = Render(screen, {true, true});
  EXPECT_EQ(pixels[8 * PixelWidth + 4] & 0xFFFFFF, 0xC8640Au);
  EXPECT_EQ(pixels[8 * PixelWidth + 9 + 4] & 0xFFFFFF, 0x010203u);
  // A dialog's cell over it: the attribute's colours.
  ScreenImage covered = screen;
  covered.cells[1] = 0x1F41;
  pixels = Render(covered, {true, true});
  EXPECT_EQ(pixels[8 * PixelWidth + 9 + 8] & 0xFFFFFF, 0x0000AAu);
  // Colours that change alone change the cell.
  ScreenImage recoloured = screen;
  recoloured.ownColors[0].fore = RgbColor{1, 1, 1};
  const CellRect changed = ChangedCells(screen, {true, true}, recoloured, {true, true});
  EXPECT_EQ(changed.left, 0);
  EXPECT_EQ(changed.columns, 1);
  EXPECT_EQ(changed.rows, 1);
}

}  // namespace
}  // namespace tintbox
