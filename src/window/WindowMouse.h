// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SDL's mouse events to the program's mouse reports: window points scaled to
// the picture's pixels, then to the screen's cells, wherever the picture
// lies in the window and however large it is drawn.
#include <SDL.h>

#include <vector>

#include "console/Mouse.h"
#include "window/WindowPicture.h"

namespace tintbox {

// How the window is drawn: its size in SDL's points (which mouse events use)
// and in the surface's pixels (larger on a high-density display), and the
// picture's shape.
struct WindowGeometry {
  int pointWidth = 0, pointHeight = 0;
  int pixelWidth = 0, pixelHeight = 0;
  bool keepAspect = false;
  PictureSize picture{};
};

// The screen cell (1-based) under a window point; off the picture it lies
// outside 1..80 and 1..25.
void CellAt(const WindowGeometry& geometry, int x, int y, int& column, int& row);

// The reports of one SDL event (a wheel's turn may be several notches), with
// the modifier keys held (SDL's); none for events that are not the mouse's.
std::vector<MouseReport> MouseReportsFor(const SDL_Event& event, const WindowGeometry& geometry, Uint16 sdlModifiers);

}  // namespace tintbox
