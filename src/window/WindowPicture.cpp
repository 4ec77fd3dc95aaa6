// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/WindowPicture.h"

#include <algorithm>
#include <cstring>

namespace tintbox {

namespace {

// The first window pixel (from the layout's edge) whose source is at or after
// source pixel s, of size source pixels drawn over size window pixels.
int WindowEdge(int s, int size, int sourceSize) { return (s * size + sourceSize - 1) / sourceSize; }

}  // namespace

PictureLayout LayoutFor(int windowWidth, int windowHeight, bool keepAspect, PictureSize size) {
  int pictureHeight = PictureHeight(keepAspect, size);
  int scale = std::min(windowWidth / size.width, windowHeight / pictureHeight);
  PictureLayout layout{0, 0, size.width * scale, pictureHeight * scale};
  if (scale < 1) {
    double fit = std::min(static_cast<double>(windowWidth) / size.width,
                          static_cast<double>(windowHeight) / pictureHeight);
    layout.width = std::max(1, static_cast<int>(size.width * fit));
    layout.height = std::max(1, static_cast<int>(pictureHeight * fit));
  }
  layout.x = (windowWidth - layout.width) / 2;
  layout.y = (windowHeight - layout.height) / 2;
  return layout;
}

void WindowPicture::Present(SDL_Window* window, const std::vector<Pixel>& frame, bool keepAspect,
                            SDL_Rect changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  // A surface of another address or size (after full screen, a new size)
  // starts black: all of it is drawn.
  if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) valid_ = false;
  surface_ = surface;
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  PictureLayout layout = LayoutFor(surface->w, surface->h, keepAspect, size_);
  if (layout.x != layout_.x || layout.y != layout_.y || layout.width != layout_.width ||
      layout.height != layout_.height || sourceColumn_.size() != static_cast<size_t>(layout.width)) {
    valid_ = false;
    sourceColumn_.resize(static_cast<size_t>(layout.width));
    for (int x = 0; x < layout.width; ++x)
      sourceColumn_[x] = static_cast<int>(static_cast<int64_t>(x) * size_.width / layout.width);
  }
  layout_ = layout;
  SDL_Rect source{0, 0, size_.width, size_.height};
  if (valid_) {
    source = changed;
    if (source.w <= 0 || source.h <= 0) return;
  } else {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  Copy(surface, frame, source);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (valid_) {
    int x0 = layout.x + WindowEdge(source.x, layout.width, size_.width);
    int x1 = layout.x + WindowEdge(source.x + source.w, layout.width, size_.width);
    int y0 = layout.y + WindowEdge(source.y, layout.height, size_.height);
    int y1 = layout.y + WindowEdge(source.y + source.h, layout.height, size_.height);
    SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    SDL_UpdateWindowSurfaceRects(window, &area, 1);
  } else {
    SDL_UpdateWindowSurface(window);
  }
  valid_ = true;
}

// Scales the source rectangle of the frame onto the surface, nearest pixel.
void WindowPicture::Copy(SDL_Surface* surface, const std::vector<Pixel>& frame, const SDL_Rect& source) {
  const PictureLayout& layout = layout_;
  int x0 = WindowEdge(source.x, layout.width, size_.width);
  int x1 = WindowEdge(source.x + source.w, layout.width, size_.width);
  int y0 = WindowEdge(source.y, layout.height, size_.height);
  int y1 = WindowEdge(source.y + source.h, layout.height, size_.height);
  if (x1 <= x0) return;
  int width = x1 - x0;
  // The frame's own format needs no conversion: rows go straight in.
  bool sameFormat = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                    surface->format->format == SDL_PIXELFORMAT_RGB888;
  row_.resize(static_cast<size_t>(width));
  int lastSourceY = -1;
  const Pixel* row = nullptr;
  for (int y = y0; y < y1; ++y) {
    int sy = static_cast<int>(static_cast<int64_t>(y) * size_.height / layout.height);
    if (sy != lastSourceY) {
      const Pixel* line = &frame[static_cast<size_t>(sy) * static_cast<size_t>(size_.width)];
      if (layout.width == size_.width) {
        row = line + x0;
      } else {
        for (int x = x0; x < x1; ++x) row_[x - x0] = line[sourceColumn_[x]];
        row = row_.data();
      }
      lastSourceY = sy;
    }
    uint8_t* target = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(layout.y + y) * surface->pitch +
                      static_cast<ptrdiff_t>(layout.x + x0) * surface->format->BytesPerPixel;
    if (sameFormat) {
      std::memcpy(target, row, static_cast<size_t>(width) * sizeof(Pixel));
    } else {
      SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, row, width * 4, surface->format->format, target,
                        surface->pitch);
    }
  }
}

}  // namespace tintbox
