// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/WindowMouse.h"

#include <algorithm>
#include <cstdlib>

#include "vga/VgaRenderer.h"
#include "window/WindowKeys.h"

namespace tintbox {

namespace {

constexpr int MaxNotches = 10;  // of one event: a flung wheel moves the view far enough

// Floor division, for points left of or above the picture.
int FloorDiv(int64_t a, int64_t b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

MouseButton ButtonFor(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    default: return MouseButton::Other;
  }
}

}  // namespace

void CellAt(const WindowGeometry& g, int x, int y, int& column, int& row) {
  // Points to pixels of the surface, then to the picture's own pixels.
  const int64_t px = g.pointWidth > 0 ? static_cast<int64_t>(x) * g.pixelWidth / g.pointWidth : x;
  const int64_t py = g.pointHeight > 0 ? static_cast<int64_t>(y) * g.pixelHeight / g.pointHeight : y;
  const PictureLayout layout = LayoutFor(g.pixelWidth, g.pixelHeight, g.keepAspect, g.picture);
  if (layout.width <= 0 || layout.height <= 0) {
    column = row = 0;
    return;
  }
  // Every cell is as large as the next: the picture's share of them.
  column = FloorDiv((px - layout.x) * ScreenColumns, layout.width) + 1;
  row = FloorDiv((py - layout.y) * ScreenRows, layout.height) + 1;
}

std::vector<MouseReport> MouseReportsFor(const SDL_Event& event, const WindowGeometry& geometry, Uint16 sdlModifiers) {
  std::vector<MouseReport> reports;
  MouseReport report;
  report.modifiers = ModifiersFor(sdlModifiers);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      report.button = ButtonFor(event.button.button);
      report.motion = event.type == SDL_MOUSEBUTTONDOWN ? MouseMotion::Press : MouseMotion::Release;
      CellAt(geometry, event.button.x, event.button.y, report.column, report.row);
      reports.push_back(report);
      break;
    case SDL_MOUSEMOTION:
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0) break;  // only a drag has a use
      report.button = MouseButton::Left;
      report.motion = MouseMotion::Move;
      CellAt(geometry, event.motion.x, event.motion.y, report.column, report.row);
      reports.push_back(report);
      break;
    case SDL_MOUSEWHEEL: {
      int y = event.wheel.y, x = event.wheel.x;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        y = -y;
        x = -x;
      }
      report.motion = MouseMotion::Press;
      report.button = y > 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
      for (int i = 0; i < std::min(std::abs(y), MaxNotches); ++i) reports.push_back(report);
      report.button = x > 0 ? MouseButton::WheelRight : MouseButton::WheelLeft;
      for (int i = 0; i < std::min(std::abs(x), MaxNotches); ++i) reports.push_back(report);
      break;
    }
    default: break;
  }
  return reports;
}

}  // namespace tintbox
