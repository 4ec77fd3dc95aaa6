// SPDX-License-Identifier: GPL-2.0-or-later
#include "vga/PngWriter.h"

#include <png.h>

#include <cstring>

#include "document/Page.h"
#include "host/HostPaths.h"

namespace tintbox {

std::string EncodePng(const std::vector<Pixel>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
  png.resize(size);
  return png;
}

std::string EncodePng(const std::vector<uint16_t>& cells, bool brightBackgrounds) {
  return EncodePng(cells, ScreenColumns, brightBackgrounds);
}

std::string EncodePng(const std::vector<uint16_t>& cells, int columns, bool brightBackgrounds, const OwnColorMap& own) {
  if (columns <= 0) return {};
  int rows = static_cast<int>(cells.size() / static_cast<size_t>(columns));
  if (rows == 0) return {};
  const int width = columns * CellWidth;
  const int height = rows * CellHeight;
  std::vector<Pixel> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  RenderCells(cells.data(), columns, rows, brightBackgrounds, pixels.data(), width, own);
  return EncodePng(pixels, width, height);
}

std::vector<uint16_t> PageCells(const PageGrid& page) {
  int rows = LastUsedRow(page, false);
  const size_t columns = page.width;
  std::vector<uint16_t> cells(static_cast<size_t>(rows) * columns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= page.width; ++column) {
      const Cell& cell = page.At(column, row);
      cells[static_cast<size_t>(row - 1) * columns + static_cast<size_t>(column - 1)] =
          static_cast<uint16_t>(AttributeOf(cell) << 8 | cell.character);
    }
  }
  return cells;
}

std::string PagePng(const PageGrid& page) {
  // As the screen shows the page, in the phase in which blinking characters show.
  const std::vector<uint16_t> cells = PageCells(page);
  OwnColorMap own;
  if (!HasOnlyVgaColors(page)) {
    const int rows = static_cast<int>(cells.size() / page.width);
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= page.width; ++column) {
        const CellRgb rgb = ShownColorsOf(page, column, row);
        const uint32_t i = static_cast<uint32_t>((row - 1) * page.width + column - 1);
        if (rgb.fore || rgb.back) own.emplace(i, OwnColors{cells[i], rgb.fore, rgb.back});
      }
  }
  return EncodePng(cells, page.width, page.brightBackgrounds, own);
}

FileFault WritePagePng(std::string_view name) {
  std::string png = PagePng(Page);
  if (png.empty()) return FileFault::WriteFailed;
  return ReplaceFile(HostPath(name), png);
}

}  // namespace tintbox
