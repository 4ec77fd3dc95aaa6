#include "window/PngWriter.h"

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
  int rows = static_cast<int>(cells.size() / ScreenColumns);
  if (rows == 0) return {};
  int height = rows * CellHeight;
  std::vector<Pixel> pixels(static_cast<size_t>(PixelWidth) * height);
  RenderCells(cells.data(), rows, brightBackgrounds, pixels.data(), PixelWidth);
  return EncodePng(pixels, PixelWidth, height);
}

std::vector<uint16_t> PageCells(const PageGrid& page) {
  int rows = LastUsedRow(page, false);
  std::vector<uint16_t> cells(static_cast<size_t>(rows) * ScreenColumns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = page.At(column, row);
      // The background's bit 3 is the attribute's bit 7.
      cells[(row - 1) * ScreenColumns + column - 1] =
          static_cast<uint16_t>(((cell.back & 0x0F) << 4 | (cell.fore & 0x0F)) << 8 | cell.character);
    }
  }
  return cells;
}

std::string PagePng(const PageGrid& page) {
  // As the screen shows the page, in the phase in which blinking characters show.
  return EncodePng(PageCells(page), page.brightBackgrounds);
}

FileFault WritePagePng(std::string_view name) {
  std::string png = PagePng(Page);
  if (png.empty()) return FileFault::WriteFailed;
  return ReplaceFile(HostPath(name), png);
}

}  // namespace tintbox
