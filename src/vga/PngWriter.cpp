// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/PngWriter.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "document/Page.h"
#include "vga/PageGlyphs.h"

namespace tintbox {

namespace {

// A palette holds at most this many colours.
constexpr size_t PaletteLimit = 256;
// zlib's level 5: on a tall page of art its default 6 takes a quarter longer
// for a file a fifth smaller.
constexpr int CompressionLevel = 5;

// A picture's lines as the encoder takes them: one band of lines at a time,
// drawn into colour numbers of the palette or, without one, into pixels.
struct PictureLines {
  int width = 0;
  int height = 0;
  int bandLines = 1;
  std::vector<Pixel> palette;  // empty: the picture is written in RGB
  // Draws the band of lines that starts at line `first` into indices (one
  // byte a pixel, width to a line) when the picture has a palette, else
  // into pixels.
  std::function<void(int first, uint8_t* indices, Pixel* pixels)> draw;
};

// The fewest bits a pixel that tell the palette's colours apart.
int BitDepthFor(size_t colors) {
  int depth = 1;
  while ((size_t{1} << depth) < colors) depth *= 2;
  return depth;
}

// A line of colour numbers, one byte each, packed into depth bits each, the
// first in the highest bits; the last byte is filled with zeros.
void PackLine(const uint8_t* numbers, size_t width, int depth, uint8_t* out) {
  if (depth == 8) {
    std::memcpy(out, numbers, width);
    return;
  }
  if (depth == 4) {
    for (size_t x = 0; x + 1 < width; x += 2) out[x / 2] = static_cast<uint8_t>(numbers[x] << 4 | numbers[x + 1]);
    if (width % 2) out[width / 2] = static_cast<uint8_t>(numbers[width - 1] << 4);
    return;
  }
  const size_t perByte = static_cast<size_t>(8 / depth);
  for (size_t x = 0; x < width; x += perByte) {
    unsigned byte = 0;
    for (size_t i = 0; i < perByte; ++i) byte = byte << depth | (x + i < width ? numbers[x + i] : 0u);
    out[x / perByte] = static_cast<uint8_t>(byte);
  }
}

// What the encoder's steps work with; the buffers are the caller's, so that
// libpng's jump out of a failed step leaves nothing to be destroyed.
struct EncoderJob {
  const PictureLines* picture = nullptr;
  const FileBytesSink* put = nullptr;
  uint8_t* indices = nullptr;
  Pixel* pixels = nullptr;
  uint8_t* line = nullptr;  // one line as the PNG holds it (room for RGB)
};

[[noreturn]] void FailEncoding(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

void PutBytes(png_structp png, png_bytep data, size_t size) {
  const auto* job = static_cast<const EncoderJob*>(png_get_io_ptr(png));
  if (!(*job->put)(std::string_view(reinterpret_cast<const char*>(data), size))) png_error(png, "not written");
}
void FlushNothing(png_structp) {}

// The whole picture, band after band; any failure jumps out of here.
void EncodeSteps(png_structp png, png_infop info, const EncoderJob& job) {
  const PictureLines& picture = *job.picture;
  const bool indexed = !picture.palette.empty();
  const int depth = indexed ? BitDepthFor(picture.palette.size()) : 8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), depth,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) {
    std::array<png_color, PaletteLimit> entries{};
    for (size_t i = 0; i < picture.palette.size(); ++i)
      entries[i] = png_color{static_cast<png_byte>(picture.palette[i] >> 16), static_cast<png_byte>(picture.palette[i] >> 8),
                             static_cast<png_byte>(picture.palette[i])};
    png_set_PLTE(png, info, entries.data(), static_cast<int>(picture.palette.size()));
  }
  // The screen's colours are the standard ones of a computer's display.
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_compression_level(png, CompressionLevel);
  png_write_info(png, info);
  const size_t width = static_cast<size_t>(picture.width);
  for (int first = 0; first < picture.height; first += picture.bandLines) {
    picture.draw(first, job.indices, job.pixels);
    const int lines = std::min(picture.bandLines, picture.height - first);
    for (int y = 0; y < lines; ++y) {
      if (indexed) {
        PackLine(job.indices + static_cast<size_t>(y) * width, width, depth, job.line);
        png_write_row(png, job.line);
        continue;
      }
      const Pixel* from = job.pixels + static_cast<size_t>(y) * width;
      for (size_t x = 0; x < width; ++x) {
        job.line[x * 3] = static_cast<uint8_t>(from[x] >> 16);
        job.line[x * 3 + 1] = static_cast<uint8_t>(from[x] >> 8);
        job.line[x * 3 + 2] = static_cast<uint8_t>(from[x]);
      }
      png_write_row(png, job.line);
    }
  }
  png_write_end(png, nullptr);
}

// Runs the steps under libpng's error jump; false when it jumped.
bool UnderPngErrors(png_structp png, png_infop info, const EncoderJob& job) {
  if (setjmp(png_jmpbuf(png))) return false;
  EncodeSteps(png, info, job);
  return true;
}

bool EncodePicture(const PictureLines& picture, const FileBytesSink& put) {
  if (picture.width <= 0 || picture.height <= 0 || picture.bandLines <= 0 || picture.palette.size() > PaletteLimit)
    return false;
  const size_t band = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.bandLines);
  std::vector<uint8_t> indices(picture.palette.empty() ? 0 : band);
  std::vector<Pixel> pixels(picture.palette.empty() ? band : 0);
  std::vector<uint8_t> line(static_cast<size_t>(picture.width) * 3);
  EncoderJob job{&picture, &put, indices.data(), pixels.data(), line.data()};

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailEncoding, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  png_set_write_fn(png, &job, PutBytes, FlushNothing);
  const bool done = UnderPngErrors(png, info, job);
  png_destroy_write_struct(&png, &info);
  return done;
}

// The colours a page's picture shows: a cell's foreground where its
// character lights a pixel, its background where it leaves one unlit.
class PageColors {
 public:
  PageColors(const PageGrid& page, const PageGlyphs& glyphs)
      : page_(page), glyphs_(glyphs), onlyVga_(HasOnlyVgaColors(page)), lit_(glyphs.Count()), unlit_(glyphs.Count()) {
    for (size_t i = 0; i < glyphs.Count(); ++i) {
      lit_[i] = GlyphHasLitPixel(glyphs.At(i), glyphs.Rows());
      unlit_[i] = GlyphHasUnlitPixel(glyphs.At(i), glyphs.Rows(), static_cast<uint8_t>(i & 0xFF));
    }
  }

  CellPixels Of(int column, int row) const {
    const uint16_t word = PageCellWord(page_.At(column, row));
    if (onlyVga_) return StillCellPixels(word, page_.brightBackgrounds, nullptr);
    const CellRgb rgb = ShownColorsOf(page_, column, row);
    const OwnColors own{word, rgb.fore, rgb.back};
    return StillCellPixels(word, page_.brightBackgrounds, rgb.fore || rgb.back ? &own : nullptr);
  }
  bool ShowsFore(int column, int row) const { return lit_[glyphs_.IndexOf(page_.At(column, row))]; }
  bool ShowsBack(int column, int row) const { return unlit_[glyphs_.IndexOf(page_.At(column, row))]; }

 private:
  const PageGrid& page_;
  const PageGlyphs& glyphs_;
  const bool onlyVga_;
  std::vector<bool> lit_, unlit_;
};

// The palette of the page's picture in the order its colours first show, with
// each colour's number; no palette when there are more than fit one.
struct PictureColors {
  std::vector<Pixel> colors;
  std::unordered_map<Pixel, uint8_t> numbers;

  // A colour's number, through a small cache: a picture's cells share few.
  uint8_t NumberOf(Pixel pixel) {
    Cached& cached = cache[(pixel ^ pixel >> 11 ^ pixel >> 19) % cache.size()];
    if (!cached.filled || cached.pixel != pixel) cached = Cached{true, pixel, numbers.at(pixel)};
    return cached.number;
  }

 private:
  struct Cached {
    bool filled = false;
    Pixel pixel = 0;
    uint8_t number = 0;
  };
  std::array<Cached, 64> cache{};
};

PictureColors PaletteOf(const PageColors& colors, int columns, int rows) {
  PictureColors palette;
  auto add = [&palette](Pixel pixel) {
    if (palette.numbers.count(pixel) != 0) return true;
    if (palette.colors.size() == PaletteLimit) return false;
    palette.numbers.emplace(pixel, static_cast<uint8_t>(palette.colors.size()));
    palette.colors.push_back(pixel);
    return true;
  };
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= columns; ++column) {
      const CellPixels cell = colors.Of(column, row);
      if ((colors.ShowsFore(column, row) && !add(cell.fore)) || (colors.ShowsBack(column, row) && !add(cell.back)))
        return PictureColors{};
    }
  return palette;
}

}  // namespace

std::string EncodePng(const std::vector<Pixel>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
  PictureLines picture;
  picture.width = width;
  picture.height = height;
  picture.draw = [&](int first, uint8_t*, Pixel* out) {
    std::memcpy(out, pixels.data() + static_cast<size_t>(first) * static_cast<size_t>(width),
                static_cast<size_t>(width) * sizeof(Pixel));
  };
  std::string png;
  if (!EncodePicture(picture, [&png](std::string_view bytes) {
        png.append(bytes);
        return true;
      }))
    return {};
  return png;
}

uint16_t PageCellWord(const Cell& cell) { return static_cast<uint16_t>(AttributeOf(cell) << 8 | cell.character); }

std::vector<uint16_t> PageCells(const PageGrid& page) {
  int rows = LastUsedRow(page, false);
  const size_t columns = page.width;
  std::vector<uint16_t> cells(static_cast<size_t>(rows) * columns);
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= page.width; ++column)
      cells[static_cast<size_t>(row - 1) * columns + static_cast<size_t>(column - 1)] =
          PageCellWord(page.At(column, row));
  return cells;
}

int PictureCellWidth(const PageGrid& page) {
  const bool narrow = page.sauce && LetterSpacingOf(*page.sauce) == SauceLetterSpacing::EightPixels;
  return narrow ? NarrowCellWidth : CellWidth;
}

bool StreamPagePng(const PageGrid& page, const FileBytesSink& put) {
  const int rows = LastUsedRow(page, false);
  const int columns = page.width;
  const int cellWidth = PictureCellWidth(page);
  const PageGlyphs glyphs(page);
  const PageColors colors(page, glyphs);
  PictureColors palette = PaletteOf(colors, columns, rows);
  PictureLines picture;
  picture.width = columns * cellWidth;
  const int cellHeight = glyphs.Rows();
  picture.height = rows * cellHeight;
  picture.bandLines = cellHeight;
  picture.palette = palette.colors;
  // One row of cells to a band.
  picture.draw = [&](int first, uint8_t* indices, Pixel* pixels) {
    const int row = first / cellHeight + 1;
    for (int column = 1; column <= columns; ++column) {
      const CellPixels cell = colors.Of(column, row);
      const Cell& pageCell = page.At(column, row);
      const uint8_t ch = pageCell.character;
      const uint8_t* glyph = glyphs.At(glyphs.IndexOf(pageCell));
      const size_t at = static_cast<size_t>(column - 1) * static_cast<size_t>(cellWidth);
      if (palette.colors.empty()) {
        DrawGlyph(glyph, cellHeight, ch, cell.fore, cell.back, pixels + at, picture.width, cellWidth);
        continue;
      }
      // A colour that does not show is not in the palette, and is not drawn.
      const uint8_t fore = colors.ShowsFore(column, row) ? palette.NumberOf(cell.fore) : 0;
      const uint8_t back = colors.ShowsBack(column, row) ? palette.NumberOf(cell.back) : 0;
      DrawGlyph(glyph, cellHeight, ch, fore, back, indices + at, picture.width, cellWidth);
    }
  };
  return EncodePicture(picture, put);
}

std::string PagePng(const PageGrid& page) {
  std::string png;
  if (!StreamPagePng(page, [&png](std::string_view bytes) {
        png.append(bytes);
        return true;
      }))
    return {};
  return png;
}

FileFault WritePagePng(const PageGrid& page, std::string_view hostPath) {
  return ReplaceFileWith(hostPath, [&page](const FileBytesSink& put) { return StreamPagePng(page, put); });
}

}  // namespace tintbox
