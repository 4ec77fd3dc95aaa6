#include "window/WindowPicture.h"

#include <algorithm>
#include <cstring>

namespace tintbox {

namespace {

// The first window pixel (from the layout's edge) whose source is at or after
// source pixel s, of size source pixels drawn over size window pixels.
int WindowEdge(int s, int size, int sourceSize) { return (s * size + sourceSize - 1) / sourceSize; }

// The bounding rectangle of the pixels that differ; w 0 when none do.
SDL_Rect ChangedRect(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
  int top = -1, bottom = -1, left = PixelWidth, right = -1;
  for (int y = 0; y < PixelHeight; ++y) {
    const Pixel* ra = &a[static_cast<size_t>(y) * PixelWidth];
    const Pixel* rb = &b[static_cast<size_t>(y) * PixelWidth];
    if (std::memcmp(ra, rb, PixelWidth * sizeof(Pixel)) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    int l = 0, r = PixelWidth - 1;
    while (ra[l] == rb[l]) ++l;
    while (ra[r] == rb[r]) --r;
    left = std::min(left, l);
    right = std::max(right, r);
  }
  if (top < 0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

PictureLayout LayoutFor(int windowWidth, int windowHeight, bool keepAspect) {
  int pictureHeight = PictureHeight(keepAspect);
  int scale = std::min(windowWidth / PixelWidth, windowHeight / pictureHeight);
  PictureLayout layout{0, 0, PixelWidth * scale, pictureHeight * scale};
  if (scale < 1) {
    double fit = std::min(static_cast<double>(windowWidth) / PixelWidth,
                          static_cast<double>(windowHeight) / pictureHeight);
    layout.width = std::max(1, static_cast<int>(PixelWidth * fit));
    layout.height = std::max(1, static_cast<int>(pictureHeight * fit));
  }
  layout.x = (windowWidth - layout.width) / 2;
  layout.y = (windowHeight - layout.height) / 2;
  return layout;
}

void WindowPicture::Present(SDL_Window* window, const std::vector<Pixel>& frame, bool keepAspect) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  PictureLayout layout = LayoutFor(surface->w, surface->h, keepAspect);
  if (layout.x != layout_.x || layout.y != layout_.y || layout.width != layout_.width ||
      layout.height != layout_.height)
    valid_ = false;
  layout_ = layout;
  SDL_Rect source{0, 0, PixelWidth, PixelHeight};
  if (valid_) {
    source = ChangedRect(frame, shown_);
    if (source.w == 0) return;
  } else {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  Copy(surface, frame, source);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (valid_) {
    int x0 = layout.x + WindowEdge(source.x, layout.width, PixelWidth);
    int x1 = layout.x + WindowEdge(source.x + source.w, layout.width, PixelWidth);
    int y0 = layout.y + WindowEdge(source.y, layout.height, PixelHeight);
    int y1 = layout.y + WindowEdge(source.y + source.h, layout.height, PixelHeight);
    SDL_Rect changed{x0, y0, x1 - x0, y1 - y0};
    SDL_UpdateWindowSurfaceRects(window, &changed, 1);
  } else {
    SDL_UpdateWindowSurface(window);
  }
  shown_ = frame;
  valid_ = true;
}

// Scales the source rectangle of the frame onto the surface, nearest pixel.
void WindowPicture::Copy(SDL_Surface* surface, const std::vector<Pixel>& frame, const SDL_Rect& source) {
  const PictureLayout& layout = layout_;
  int x0 = WindowEdge(source.x, layout.width, PixelWidth);
  int x1 = WindowEdge(source.x + source.w, layout.width, PixelWidth);
  int y0 = WindowEdge(source.y, layout.height, PixelHeight);
  int y1 = WindowEdge(source.y + source.h, layout.height, PixelHeight);
  if (x1 <= x0) return;
  row_.resize(static_cast<size_t>(x1 - x0));
  int lastSourceY = -1;
  for (int y = y0; y < y1; ++y) {
    int sy = static_cast<int>(static_cast<int64_t>(y) * PixelHeight / layout.height);
    if (sy != lastSourceY) {
      const Pixel* line = &frame[static_cast<size_t>(sy) * PixelWidth];
      for (int x = x0; x < x1; ++x) row_[x - x0] = line[static_cast<int64_t>(x) * PixelWidth / layout.width];
      lastSourceY = sy;
    }
    uint8_t* target = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(layout.y + y) * surface->pitch +
                      static_cast<ptrdiff_t>(layout.x + x0) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(x1 - x0, 1, SDL_PIXELFORMAT_ARGB8888, row_.data(), (x1 - x0) * 4, surface->format->format, target,
                      surface->pitch);
  }
}

}  // namespace tintbox
