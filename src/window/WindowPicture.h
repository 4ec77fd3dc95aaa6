// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture (720x400, or a page look's size) in the window's own surface: as large as whole
// scales allow, centred on black, and only the part that changed is copied
// and sent to the display. No 3D renderer is needed, so the window opens fast
// and an idle window with a blinking cursor costs next to nothing.
#include <SDL.h>

#include <vector>

#include "vga/VgaRenderer.h"

namespace tintbox {

// Where the picture lies in the window, in window pixels.
struct PictureLayout {
  int x = 0, y = 0, width = 0, height = 0;
};

// The picture's size in its own pixels: the VGA's 720x400, or a page look's
// (cells of 8 pixels, or of its font's rows).
struct PictureSize {
  int width = PixelWidth;
  int height = PixelHeight;
};

// The picture's height in the window at scale 1: its lines, or for the PC
// monitor's 4:3 (its pixels were taller than wide) three quarters of its width.
constexpr int PictureHeight(bool keepAspect, PictureSize size = {}) {
  return keepAspect ? size.width * 3 / 4 : size.height;
}

// The largest whole scale of the picture (720x400, or 720x540 when it keeps
// the PC monitor's 4:3) that fits; a window smaller than one picture shrinks it.
PictureLayout LayoutFor(int windowWidth, int windowHeight, bool keepAspect, PictureSize size = {});

class WindowPicture {
 public:
  // Shows the frame in the window: only the changed rectangle of the picture
  // (in picture pixels), or all of it after Invalidate.
  void Present(SDL_Window* window, const std::vector<Pixel>& frame, bool keepAspect, SDL_Rect changed);
  // The window was resized, exposed or changed mode: draw it all next time.
  void Invalidate() { valid_ = false; }
  // The frames to come are of another size (all of them is drawn next time).
  void SetSize(PictureSize size) {
    size_ = size;
    valid_ = false;
  }
  PictureSize Size() const { return size_; }

 private:
  void Copy(SDL_Surface* surface, const std::vector<Pixel>& frame, const SDL_Rect& source);

  std::vector<Pixel> row_;
  std::vector<int> sourceColumn_;  // for each window column of the picture, its source column
  PictureLayout layout_{};
  PictureSize size_{};
  const SDL_Surface* surface_ = nullptr;  // the surface drawn last, and its size
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  bool valid_ = false;
};

}  // namespace tintbox
