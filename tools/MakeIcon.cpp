// SPDX-License-Identifier: GPL-2.0-or-later
// Makes the program's icon at build time from a small piece of code page 437
// art: the file is read as the editor opens it, drawn by the VGA renderer in
// the glyphs' own 8 pixel columns (a square of the art's rows), scaled to the
// asked size by averaging and written by the PNG writer.
//
//     tintbox_icon ART SIZE OUT.png
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/ArtFiles.h"
#include "files/FileFaults.h"
#include "host/HostFiles.h"
#include "vga/PngWriter.h"
#include "vga/VgaRenderer.h"

namespace {

using namespace tintbox;

constexpr int GlyphWidth = CellWidth - 1;  // the icon leaves out the 9th column

int Fail(const std::string& line) {
  std::fprintf(stderr, "tintbox_icon: %s\n", line.c_str());
  return 2;
}

// The source pixels that one target pixel covers on an axis, and how much of
// each; the weights of a target pixel add up to the source's size.
struct Span {
  int first = 0;
  std::vector<int> weights;
};

std::vector<Span> Spans(int source, int target) {
  // In units of 1/target of a source pixel: source pixel i covers
  // [i * target, (i + 1) * target), target pixel x covers [x * source, (x + 1) * source).
  std::vector<Span> spans(static_cast<size_t>(target));
  for (int x = 0; x < target; ++x) {
    int low = x * source, high = low + source;
    Span& span = spans[static_cast<size_t>(x)];
    span.first = low / target;
    for (int i = span.first; i * target < high; ++i)
      span.weights.push_back(std::min(high, (i + 1) * target) - std::max(low, i * target));
  }
  return spans;
}

// A square picture of side pixels scaled to size pixels: each target pixel
// is the average of the source it covers (a whole multiple repeats pixels).
std::vector<Pixel> Scale(const std::vector<Pixel>& square, int side, int size) {
  std::vector<Span> spans = Spans(side, size);
  long long total = static_cast<long long>(side) * side;
  std::vector<Pixel> scaled(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Span& across = spans[static_cast<size_t>(x)];
      const Span& down = spans[static_cast<size_t>(y)];
      long long sum[3] = {0, 0, 0};
      for (size_t j = 0; j < down.weights.size(); ++j) {
        for (size_t i = 0; i < across.weights.size(); ++i) {
          Pixel p = square[static_cast<size_t>(down.first + static_cast<int>(j)) * static_cast<size_t>(side) +
                           static_cast<size_t>(across.first + static_cast<int>(i))];
          long long w = static_cast<long long>(down.weights[j]) * across.weights[i];
          for (int c = 0; c < 3; ++c) sum[c] += w * ((p >> (16 - 8 * c)) & 0xFF);
        }
      }
      Pixel out = 0xFF000000u;
      for (int c = 0; c < 3; ++c) out |= static_cast<Pixel>((sum[c] + total / 2) / total) << (16 - 8 * c);
      scaled[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = out;
    }
  }
  return scaled;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: tintbox_icon ART SIZE OUT.png");
  std::string art = argv[1], sizeText = argv[2], out = argv[3];
  int size = 0;
  auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > 1024)
    return Fail(sizeText + ": the size is a number of pixels, 1 to 1024");

  std::string bytes;
  if (ReadArtFile(art, bytes) != FileFault::None) return Fail(art + ": the file could not be read");
  PageGrid page;
  std::vector<std::string> notices;
  std::string reason;
  if (!ReadArtIntoPage(art, bytes, page, notices, reason)) return Fail(art + ": " + reason);

  // The art's rows make the square's side; it takes as many columns as fill it.
  int rows = LastUsedRow(page, false);
  int side = rows * CellHeight;
  int columns = side / GlyphWidth;
  if (columns > ScreenColumns) return Fail(art + ": the art is too tall for an icon");
  for (int row = 1; row <= rows; ++row)
    for (int column = columns + 1; column <= ScreenColumns; ++column)
      if (!IsBlankCell(page.At(column, row)))
        return Fail(art + ": the art is wider than its " + std::to_string(rows) + " rows make square (" +
                    std::to_string(columns) + " columns)");

  std::vector<uint16_t> cells = PageCells(page);
  std::vector<Pixel> screen(static_cast<size_t>(PixelWidth) * static_cast<size_t>(side));
  RenderCells(cells.data(), rows, page.brightBackgrounds, screen.data(), PixelWidth);
  std::vector<Pixel> square(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      square[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] =
          screen[static_cast<size_t>(y) * PixelWidth + static_cast<size_t>(x / GlyphWidth * CellWidth + x % GlyphWidth)];

  std::string png = EncodePng(Scale(square, side, size), size, size);
  if (png.empty()) return Fail(out + ": the picture could not be made");
  FileFault fault = ReplaceFile(out, png);
  if (fault != FileFault::None) return Fail(out + ": " + std::string(FileFaultReason(fault)));
  return 0;
}
