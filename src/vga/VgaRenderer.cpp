// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/VgaRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "vga/ScreenGlyphs.h"
#include "vga/VgaFont.h"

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

// Lit pixels in fore, the rest in back, without branches: a lit pixel is
// back with every bit of the change flipped.
template <typename T>
void DrawGlyphIn(const uint8_t* glyph, int rows, uint8_t ch, T fore, T back, T* at, int pitch,
                 int cellWidth = CellWidth) {
  const unsigned repeat = RepeatsEighthColumn(ch) ? 1u : 0u;
  const T change = static_cast<T>(fore ^ back);
  const bool ninth = cellWidth > GlyphWidth;
  for (int line = 0; line < rows; ++line, at += pitch) {
    const unsigned bits = glyph[line];
    for (int x = 0; x < GlyphWidth; ++x) at[x] = static_cast<T>(back ^ (change & (0u - ((bits >> (7 - x)) & 1u))));
    if (ninth) at[GlyphWidth] = static_cast<T>(back ^ (change & (0u - (repeat & bits & 1u))));
  }
}

// A cell in its glyph (the VGA's, or a page look's), as tall as its rows.
void RenderCell(uint16_t word, bool charactersShown, bool brightBackgrounds, const OwnColors* own, Pixel* at,
                int pitch, const uint8_t* glyph, int rows, int cellWidth) {
  CellPixels colors = StillCellPixels(word, brightBackgrounds, own);
  if (!brightBackgrounds && Blinks(AttributeOf(word)) && !charactersShown) colors.fore = colors.back;
  DrawGlyphIn(glyph, rows, CharacterOf(word), colors.fore, colors.back, at, pitch, cellWidth);
}

void RenderCell(uint16_t word, bool charactersShown, bool brightBackgrounds, const OwnColors* own, Pixel* at,
                int pitch) {
  RenderCell(word, charactersShown, brightBackgrounds, own, at, pitch, VgaFont[CharacterOf(word)].data(), GlyphHeight,
             CellWidth);
}

// With blinking turned off, attribute bit 7 is the background's bright bit.
constexpr bool BrightBackgrounds(const ScreenImage& screen) { return screen.brightBackgrounds; }

}  // namespace

CellPixels StillCellPixels(uint16_t word, bool brightBackgrounds, const OwnColors* own) {
  const uint8_t attr = AttributeOf(word);
  return CellPixels{own && own->fore ? PixelOf(*own->fore) : Colors[ForeOf(attr)],
                    own && own->back ? PixelOf(*own->back) : Colors[ShownBack(BackOf(attr), brightBackgrounds)]};
}

bool GlyphHasLitPixel(uint8_t ch) { return GlyphHasLitPixel(VgaFont[ch].data(), GlyphHeight); }
bool GlyphHasUnlitPixel(uint8_t ch) { return GlyphHasUnlitPixel(VgaFont[ch].data(), GlyphHeight, ch); }

bool GlyphHasLitPixel(const uint8_t* glyph, int rows) {
  return std::any_of(glyph, glyph + rows, [](uint8_t bits) { return bits != 0; });
}

bool GlyphHasUnlitPixel(const uint8_t* glyph, int rows, uint8_t ch) {
  // The 9th column is lit only where it repeats a lit 8th.
  if (!RepeatsEighthColumn(ch)) return true;
  return std::any_of(glyph, glyph + rows, [](uint8_t bits) { return bits != 0xFF; });
}

void DrawGlyph(uint8_t ch, Pixel fore, Pixel back, Pixel* at, int pitch, int cellWidth) {
  DrawGlyphIn(VgaFont[ch].data(), GlyphHeight, ch, fore, back, at, pitch, cellWidth);
}

void DrawGlyph(const uint8_t* glyph, int rows, uint8_t ch, Pixel fore, Pixel back, Pixel* at, int pitch,
               int cellWidth) {
  DrawGlyphIn(glyph, rows, ch, fore, back, at, pitch, cellWidth);
}
namespace {

// Each line of a glyph as 8 bytes, 0xFF where it is lit, in the order the
// bytes lie in memory.
constexpr std::array<uint64_t, 256> MakeLitBytes() {
  std::array<uint64_t, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (int x = 0; x < GlyphWidth; ++x)
      if (bits >> (7 - x) & 1u) {
        const int place = std::endian::native == std::endian::little ? x : GlyphWidth - 1 - x;
        table[bits] |= uint64_t{0xFF} << (8 * place);
      }
  return table;
}
constexpr std::array<uint64_t, 256> LitBytes = MakeLitBytes();

}  // namespace

// Colour numbers, 8 of a line's 9 at once.
void DrawGlyph(uint8_t ch, uint8_t fore, uint8_t back, uint8_t* at, int pitch, int cellWidth) {
  DrawGlyph(VgaFont[ch].data(), GlyphHeight, ch, fore, back, at, pitch, cellWidth);
}

void DrawGlyph(const uint8_t* glyph, int rows, uint8_t ch, uint8_t fore, uint8_t back, uint8_t* at, int pitch,
               int cellWidth) {
  const unsigned repeat = RepeatsEighthColumn(ch) ? 1u : 0u;
  const uint64_t backs = back * uint64_t{0x0101010101010101};
  const uint64_t changes = static_cast<uint8_t>(fore ^ back) * uint64_t{0x0101010101010101};
  const uint8_t change = static_cast<uint8_t>(fore ^ back);
  for (int line = 0; line < rows; ++line, at += pitch) {
    const unsigned bits = glyph[line];
    const uint64_t eight = backs ^ (changes & LitBytes[bits]);
    std::memcpy(at, &eight, sizeof eight);
    if (cellWidth > GlyphWidth) at[GlyphWidth] = static_cast<uint8_t>(back ^ (change & (0u - (repeat & bits & 1u))));
  }
}

CursorLines CursorScanLines(uint16_t shape, int cellRows) {
  if (shape & CursorHidden) return {1, 0};
  // The program gives its shapes for the 8-line cells of the colour card, and
  // the VGA BIOS moves them into its 16-line cells: an end line within the
  // first 8 (the insert shape's 7) is the underline of the two bottom scan
  // lines; the overwrite shape's end line 13 reaches below, a full block.
  if ((shape & 0xFF) < 8) return {cellRows - 2, cellRows - 1};
  return {0, cellRows - 1};
}

void RenderCells(const uint16_t* cells, int rows, bool brightBackgrounds, Pixel* pixels, int pitch) {
  RenderCells(cells, ScreenColumns, rows, brightBackgrounds, pixels, pitch);
}

void RenderCells(const uint16_t* cells, int columns, int rows, bool brightBackgrounds, Pixel* pixels, int pitch,
                 const OwnColorMap& own) {
  for (int y = 0; y < rows; ++y) {
    Pixel* line = pixels + static_cast<ptrdiff_t>(y) * CellHeight * pitch;
    for (int x = 0; x < columns; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x);
      RenderCell(cells[i], true, brightBackgrounds, OwnColorsFor(own, static_cast<uint32_t>(i), cells[i]),
                 line + x * CellWidth, pitch);
    }
  }
}

namespace {

void DrawCursor(const ScreenImage& screen, BlinkPhase phase, const ScreenGlyphs& glyphs, Pixel* pixels, int pitch) {
  CursorLines lines = CursorScanLines(screen.cursorShape, glyphs.CellHeight());
  if (!phase.cursor || lines.first > lines.last) return;
  // The cursor takes the cell's foreground colour, across all its columns.
  const int i = screen.cursorY * ScreenColumns + screen.cursorX;
  const OwnColors* own = OwnColorsFor(screen.ownColors, static_cast<uint32_t>(i), screen.cells[i]);
  Pixel fore = own && own->fore ? PixelOf(*own->fore) : Colors[ForeOf(AttributeOf(screen.cells[i]))];
  Pixel* cell = pixels + static_cast<ptrdiff_t>(screen.cursorY) * glyphs.CellHeight() * pitch +
                screen.cursorX * glyphs.CellWidth();
  for (int line = lines.first; line <= lines.last; ++line)
    for (int x = 0; x < glyphs.CellWidth(); ++x) cell[line * pitch + x] = fore;
}

// An outline around the cell: its edge pixels in the opposite colour of
// what they show, so that it stands out on any colours.
void DrawOutline(int index, const ScreenGlyphs& glyphs, Pixel* pixels, int pitch) {
  constexpr Pixel Opposite = 0x00FFFFFF;
  const int width = glyphs.CellWidth(), height = glyphs.CellHeight();
  Pixel* cell = pixels + static_cast<ptrdiff_t>(index / ScreenColumns) * height * pitch + (index % ScreenColumns) * width;
  for (int x = 0; x < width; ++x) {
    cell[x] ^= Opposite;
    cell[(height - 1) * pitch + x] ^= Opposite;
  }
  for (int line = 1; line < height - 1; ++line) {
    cell[line * pitch] ^= Opposite;
    cell[line * pitch + width - 1] ^= Opposite;
  }
}

// The VGA's cells and font.
const ScreenGlyphs VgaScreenGlyphs;

bool CursorOnScreen(const ScreenImage& screen) {
  return screen.cursorX < ScreenColumns && screen.cursorY < ScreenRows;
}

}  // namespace

void RenderScreen(const ScreenImage& screen, BlinkPhase phase, Pixel* pixels, int pitch) {
  RenderCellRect(screen, phase, CellRect{0, 0, ScreenColumns, ScreenRows}, pixels, pitch);
}

void RenderCellRect(const ScreenImage& screen, BlinkPhase phase, CellRect rect, Pixel* pixels, int pitch) {
  RenderCellRect(screen, phase, rect, VgaScreenGlyphs, pixels, pitch);
}

void RenderCellRect(const ScreenImage& screen, BlinkPhase phase, CellRect rect, const ScreenGlyphs& glyphs,
                    Pixel* pixels, int pitch) {
  const int width = glyphs.CellWidth(), rows = glyphs.CellHeight();
  for (int y = rect.top; y < rect.top + rect.rows; ++y) {
    Pixel* line = pixels + static_cast<ptrdiff_t>(y) * rows * pitch;
    for (int x = rect.left; x < rect.left + rect.columns; ++x) {
      const int i = y * ScreenColumns + x;
      const uint16_t word = screen.cells[i];
      RenderCell(word, phase.characters, BrightBackgrounds(screen),
                 OwnColorsFor(screen.ownColors, static_cast<uint32_t>(i), word), line + x * width, pitch,
                 glyphs.GlyphOf(word, screen.ShowsPage(static_cast<uint32_t>(i))), rows, width);
    }
  }
  if (CursorOnScreen(screen) && screen.cursorX >= rect.left && screen.cursorX < rect.left + rect.columns &&
      screen.cursorY >= rect.top && screen.cursorY < rect.top + rect.rows)
    DrawCursor(screen, phase, glyphs, pixels, pitch);
  for (uint16_t index : screen.outlined) {
    const int x = index % ScreenColumns, y = index / ScreenColumns;
    if (index < ScreenCells && x >= rect.left && x < rect.left + rect.columns && y >= rect.top &&
        y < rect.top + rect.rows)
      DrawOutline(index, glyphs, pixels, pitch);
  }
}

CellRect ChangedCells(const ScreenImage& before, BlinkPhase beforePhase, const ScreenImage& now, BlinkPhase phase) {
  int left = ScreenColumns, right = -1, top = ScreenRows, bottom = -1;
  auto add = [&](int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  bool blinkTurned = beforePhase.characters != phase.characters;
  for (int y = 0; y < ScreenRows; ++y) {
    for (int x = 0; x < ScreenColumns; ++x) {
      uint16_t a = before.cells[y * ScreenColumns + x], b = now.cells[y * ScreenColumns + x];
      bool modeTurned = BrightBackgrounds(before) != BrightBackgrounds(now) && Blinks(AttributeOf(b));
      if (a != b || modeTurned || (blinkTurned && Blinks(AttributeOf(b)) && !BrightBackgrounds(now))) add(x, y);
    }
  }
  auto shows = [](const ScreenImage& screen, BlinkPhase p) {
    CursorLines lines = CursorScanLines(screen.cursorShape);
    return CursorOnScreen(screen) && p.cursor && lines.first <= lines.last;
  };
  bool cursorMoved = before.cursorX != now.cursorX || before.cursorY != now.cursorY ||
                     before.cursorShape != now.cursorShape;
  if (cursorMoved || shows(before, beforePhase) != shows(now, phase)) {
    if (CursorOnScreen(before)) add(before.cursorX, before.cursorY);
    if (CursorOnScreen(now)) add(now.cursorX, now.cursorY);
  }
  // Cells that came to show the page's look, or stopped.
  if (before.pageWords != now.pageWords || before.pageLook != now.pageLook)
    for (uint32_t i = 0; i < ScreenCells; ++i)
      if (before.ShowsPage(i) != now.ShowsPage(i)) add(static_cast<int>(i % ScreenColumns), static_cast<int>(i / ScreenColumns));
  // Cells whose own colours came, went or changed.
  if (before.ownColors != now.ownColors) {
    auto addDiffering = [&](const OwnColorMap& from, const OwnColorMap& to) {
      for (const auto& [index, colors] : from) {
        auto other = to.find(index);
        if (other == to.end() || other->second != colors)
          add(static_cast<int>(index % ScreenColumns), static_cast<int>(index / ScreenColumns));
      }
    };
    addDiffering(before.ownColors, now.ownColors);
    addDiffering(now.ownColors, before.ownColors);
  }
  // Outlines that came or went.
  if (before.outlined != now.outlined) {
    auto addMissing = [&](const std::vector<uint16_t>& from, const std::vector<uint16_t>& to) {
      for (uint16_t index : from)
        if (index < ScreenCells && std::find(to.begin(), to.end(), index) == to.end())
          add(index % ScreenColumns, index / ScreenColumns);
    };
    addMissing(before.outlined, now.outlined);
    addMissing(now.outlined, before.outlined);
  }
  if (right < 0) return CellRect{0, 0, 0, 0};
  return CellRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace tintbox
