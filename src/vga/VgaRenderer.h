// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The VGA text screen in pixels: 80x25 cells of 9x16 pixels, 720x400. The
// window shows it and the PNG writer saves it.
#include <array>
#include <cstdint>

#include "console/Colors.h"
#include "console/ConsoleDevice.h"
#include "vga/VgaTiming.h"

namespace tintbox {

constexpr int CellWidth = 9;  // 8 pixels of the glyph and the 9th column
constexpr int CellHeight = 16;
constexpr int PixelWidth = ScreenColumns * CellWidth;
constexpr int PixelHeight = ScreenRows * CellHeight;

// One pixel, 0xAARRGGBB (alpha always opaque).
using Pixel = uint32_t;
constexpr Pixel PixelOf(RgbColor c) {
  return 0xFF000000u | static_cast<Pixel>(c.red) << 16 | static_cast<Pixel>(c.green) << 8 | c.blue;
}

// The scan lines of the cell that the cursor covers, first..last; none when
// first > last.
struct CursorLines {
  int first;
  int last;
};
// In cells of other rows than the VGA's 16 the underline is their two
// bottom lines, the block all of them.
CursorLines CursorScanLines(uint16_t shape, int cellRows = CellHeight);

// The colours of a cell's lit and unlit pixels in a still picture (blinking
// characters shown, or attribute bit 7 the background's bright bit), its own
// colours in place of its attribute's.
struct CellPixels {
  Pixel fore, back;
};
CellPixels StillCellPixels(uint16_t word, bool brightBackgrounds, const OwnColors* own);
// Whether a character's 9x16 pixels hold a lit one, and an unlit one: which
// of its two colours show at all.
bool GlyphHasLitPixel(uint8_t ch);
bool GlyphHasUnlitPixel(uint8_t ch);
// The same for a glyph of another font in the character's place: its rows
// of 8 pixels, the leftmost in the high bit.
bool GlyphHasLitPixel(const uint8_t* glyph, int rows);
bool GlyphHasUnlitPixel(const uint8_t* glyph, int rows, uint8_t ch);
// A character's 9x16 pixels, pitch values to a line: fore where it is lit,
// back elsewhere; in pixels, or in a picture's colour numbers. Cells of
// NarrowCellWidth have the glyph's 8 columns only, as a record that asks
// for 8-pixel letter spacing draws them.
constexpr int NarrowCellWidth = 8;
void DrawGlyph(uint8_t ch, Pixel fore, Pixel back, Pixel* at, int pitch, int cellWidth = CellWidth);
void DrawGlyph(uint8_t ch, uint8_t fore, uint8_t back, uint8_t* at, int pitch, int cellWidth = CellWidth);
// The same with a glyph of another font in the character's place, a cell
// as tall as its rows; the character says whether its 9th column repeats
// the 8th.
void DrawGlyph(const uint8_t* glyph, int rows, uint8_t ch, Pixel fore, Pixel back, Pixel* at, int pitch,
               int cellWidth = CellWidth);
void DrawGlyph(const uint8_t* glyph, int rows, uint8_t ch, uint8_t fore, uint8_t back, uint8_t* at, int pitch,
               int cellWidth = CellWidth);

// Draws rows of video-memory words (80 to a row) into pixels, pitch pixels
// to a line, as a still picture: blinking characters show, or attribute bit 7
// is the bright bit of the background.
void RenderCells(const uint16_t* cells, int rows, bool brightBackgrounds, Pixel* pixels, int pitch);
// The same for rows of another number of columns (a page's width), with the
// cells that have 24-bit colours of their own, by index.
void RenderCells(const uint16_t* cells, int columns, int rows, bool brightBackgrounds, Pixel* pixels, int pitch,
                 const OwnColorMap& own = {});

// A rectangle of cells, zero-based; empty when it has no columns.
struct CellRect {
  int left, top, columns, rows;
};

// The whole screen as the VGA shows it in the given phase, with the cursor.
void RenderScreen(const ScreenImage& screen, BlinkPhase phase, Pixel* pixels, int pitch);
// Only the cells of the rectangle (and the cursor and outlines, where they lie there).
void RenderCellRect(const ScreenImage& screen, BlinkPhase phase, CellRect rect, Pixel* pixels, int pitch);
// The same in cells of a page's look: its cells' size, its font for the
// cells that show the page.
class ScreenGlyphs;
void RenderCellRect(const ScreenImage& screen, BlinkPhase phase, CellRect rect, const ScreenGlyphs& glyphs,
                    Pixel* pixels, int pitch);
// The cells whose pixels differ between two screens in their phases: changed
// words, blinking cells when the blink turned, the cursor's old and new cells,
// cells that came to show the page or stopped, outlines that came or went.
CellRect ChangedCells(const ScreenImage& before, BlinkPhase beforePhase, const ScreenImage& now, BlinkPhase phase);

}  // namespace tintbox
