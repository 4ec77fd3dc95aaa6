#include "window/VgaRenderer.h"

#include <array>
#include <cstddef>

#include "window/VgaFont.h"

namespace tintbox {

namespace {

constexpr std::array<Pixel, TextColorCount> MakeColors() {
  std::array<Pixel, TextColorCount> colors{};
  for (int i = 0; i < TextColorCount; ++i) colors[i] = PixelOf(VgaPalette[i]);
  return colors;
}
constexpr std::array<Pixel, TextColorCount> Colors = MakeColors();

// The line-drawing characters: their 9th column repeats the 8th, so that
// horizontal lines and blocks join from cell to cell.
constexpr bool RepeatsEighthColumn(uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

constexpr uint8_t CharacterOf(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }
constexpr uint8_t AttributeOf(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
constexpr uint8_t ForeOf(uint8_t attr) { return attr & 0x0F; }
constexpr uint8_t BackOf(uint8_t attr) { return (attr >> 4) & 0x07; }  // bit 7 is blink
constexpr bool Blinks(uint8_t attr) { return (attr & 0x80) != 0; }

void RenderCell(uint16_t word, bool charactersShown, Pixel* at, int pitch) {
  uint8_t ch = CharacterOf(word);
  uint8_t attr = AttributeOf(word);
  Pixel back = Colors[BackOf(attr)];
  Pixel fore = Blinks(attr) && !charactersShown ? back : Colors[ForeOf(attr)];
  const VgaGlyph& glyph = VgaFont[ch];
  bool repeat = RepeatsEighthColumn(ch);
  for (int line = 0; line < GlyphHeight; ++line, at += pitch) {
    uint8_t bits = glyph[line];
    for (int x = 0; x < GlyphWidth; ++x) at[x] = (bits & (0x80 >> x)) ? fore : back;
    at[GlyphWidth] = repeat && (bits & 1) ? fore : back;
  }
}

}  // namespace

CursorLines CursorScanLines(uint16_t shape) {
  if (shape & CursorHidden) return {1, 0};
  // The program gives its shapes for the 8-line cells of the colour card, and
  // the VGA BIOS moves them into its 16-line cells: an end line within the
  // first 8 (the insert shape's 7) is the underline of the two bottom scan
  // lines; the overwrite shape's end line 13 reaches below, a full block.
  if ((shape & 0xFF) < 8) return {CellHeight - 2, CellHeight - 1};
  return {0, CellHeight - 1};
}

void RenderCells(const uint16_t* cells, int rows, bool charactersShown, Pixel* pixels, int pitch) {
  for (int y = 0; y < rows; ++y) {
    Pixel* line = pixels + static_cast<ptrdiff_t>(y) * CellHeight * pitch;
    for (int x = 0; x < ScreenColumns; ++x)
      RenderCell(cells[y * ScreenColumns + x], charactersShown, line + x * CellWidth, pitch);
  }
}

void RenderScreen(const ScreenImage& screen, BlinkPhase phase, Pixel* pixels, int pitch) {
  RenderCells(screen.cells.data(), ScreenRows, phase.characters, pixels, pitch);
  CursorLines lines = CursorScanLines(screen.cursorShape);
  if (!phase.cursor || lines.first > lines.last) return;
  if (screen.cursorX >= ScreenColumns || screen.cursorY >= ScreenRows) return;
  // The cursor takes the cell's foreground colour, across all 9 columns.
  Pixel fore = Colors[ForeOf(AttributeOf(screen.cells[screen.cursorY * ScreenColumns + screen.cursorX]))];
  Pixel* cell = pixels + static_cast<ptrdiff_t>(screen.cursorY) * CellHeight * pitch + screen.cursorX * CellWidth;
  for (int line = lines.first; line <= lines.last; ++line)
    for (int x = 0; x < CellWidth; ++x) cell[line * pitch + x] = fore;
}

}  // namespace tintbox
