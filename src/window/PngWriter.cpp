#include "window/PngWriter.h"

#include <png.h>

#include <cstring>

#include "console/Colors.h"
#include "editor/Page.h"
#include "files/ScreenFormats.h"

namespace tintbox {

std::string EncodePng(const std::vector<uint16_t>& cells) {
  int rows = static_cast<int>(cells.size() / ScreenColumns);
  if (rows == 0) return {};
  int height = rows * CellHeight;
  std::vector<Pixel> pixels(static_cast<size_t>(PixelWidth) * height);
  RenderCells(cells.data(), rows, false, pixels.data(), PixelWidth);
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = PixelWidth;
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

std::vector<uint16_t> PageCells(const PageGrid& page) {
  int rows = LastUsedRow(page, false);
  std::vector<uint16_t> cells(static_cast<size_t>(rows) * ScreenColumns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = page(column, row);
      cells[(row - 1) * ScreenColumns + column - 1] =
          static_cast<uint16_t>(Attribute(cell.fore, cell.back) << 8 | cell.character);
    }
  }
  return cells;
}

FileFault WritePagePng(std::string_view name) {
  std::string png = EncodePng(PageCells(Page));
  if (png.empty()) return FileFault::WriteFailed;
  return ReplaceFile(name, png);
}

}  // namespace tintbox
