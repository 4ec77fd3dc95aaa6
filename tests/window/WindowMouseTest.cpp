// SPDX-License-Identifier: GPL-2.0-or-later
// The window's mouse: points to cells wherever the picture lies, and SDL's
// mouse events, pushed as the display would send them, through the device.
#include "window/WindowMouse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "window/WindowDevice.h"

namespace tintbox {
namespace {

TEST(WindowMouseTest, PointsBecomeCellsWhereverThePictureLies) {
  struct Case {
    const char* what;
    WindowGeometry geometry;
    int x, y;
    int column, row;
  } cases[] = {
      {"scale 1, the first pixel", {720, 400, 720, 400, false}, 0, 0, 1, 1},
      {"scale 1, the last pixel of the first cell", {720, 400, 720, 400, false}, 8, 15, 1, 1},
      {"scale 1, the next cell", {720, 400, 720, 400, false}, 9, 16, 2, 2},
      {"scale 1, the last pixel", {720, 400, 720, 400, false}, 719, 399, 80, 25},
      {"scale 2", {1440, 800, 1440, 800, false}, 18 * 39 + 17, 32 * 11, 40, 12},
      // 1000x500: scale 1, centred, 140 pixels of black left and right, 50 above and below.
      {"centred on black: left of the picture", {1000, 500, 1000, 500, false}, 139, 60, 0, 1},
      {"centred on black: its first cell", {1000, 500, 1000, 500, false}, 140, 50, 1, 1},
      {"centred on black: below it", {1000, 500, 1000, 500, false}, 500, 450, 41, 26},
      // A high-density display: the points are half the surface's pixels.
      {"two pixels a point", {720, 400, 1440, 800, false}, 360, 200, 41, 13},
      // 4:3: the picture is 720x540, 21.6 window pixels a row.
      {"4:3, the last row", {720, 540, 720, 540, true}, 0, 539, 1, 25},
      {"4:3, row 2 starts at 21.6", {720, 540, 720, 540, true}, 0, 22, 1, 2},
      // Smaller than one picture: shrunk to 360x200.
      {"shrunk", {360, 200, 360, 200, false}, 359, 199, 80, 25},
      // A page's look of 8x8 cells, 640x200, at scale 2 and centred: 80 pixels of black left and right.
      {"a page's look", {1440, 400, 1440, 400, false, PictureSize{640, 200}}, 80 + 16 * 10, 16 * 5, 11, 6},
      {"a page's look, left of it", {1440, 400, 1440, 400, false, PictureSize{640, 200}}, 79, 16 * 5, 0, 6},
  };
  for (const Case& c : cases) {
    int column = -1, row = -1;
    CellAt(c.geometry, c.x, c.y, column, row);
    EXPECT_EQ(column, c.column) << c.what;
    EXPECT_EQ(row, c.row) << c.what;
  }
}

class WindowMouseDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(device.Start(options, error)) << error;
    SDL_SetWindowSize(device.Window(), 720, 400);
    SDL_PumpEvents();
  }
  void Push(SDL_Event event) { SDL_PushEvent(&event); }
  void Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void Motion(Uint32 state, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  void Wheel(int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    Push(e);
  }
  // Every key the device has now, after a marker key that ends the list.
  std::string Drain() {
    SDL_Event marker{};
    marker.type = SDL_TEXTINPUT;
    std::snprintf(marker.text.text, sizeof marker.text.text, "~");
    Push(marker);
    static const char* const names[] = {"press", "drag", "release", "up", "down", "left", "right"};
    std::string out;
    for (;;) {
      Key key = device.WaitKey();
      if (key.ch == '~') return out;
      if (!out.empty()) out += ", ";
      if (!IsMouseKey(key)) {
        out += "key";
        continue;
      }
      MouseEvent e = MouseEventOf(key);
      out += names[static_cast<int>(e.action)];
      if (!IsWheel(e.action)) out += " " + std::to_string(e.column) + "," + std::to_string(e.row);
    }
  }

  WindowOptions options;
  WindowDevice device;
};

TEST_F(WindowMouseDeviceTest, SdlEventsBecomeTheMouseKeysOfTheirCells) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9 * 39 + 4, 16 * 11 + 8);  // cell 40, 12
  Motion(SDL_BUTTON_LMASK, 9 * 39 + 5, 16 * 11 + 9);                       // the same cell: no key
  Motion(SDL_BUTTON_LMASK, 9 * 40 + 1, 16 * 11 + 9);
  Motion(SDL_BUTTON_LMASK, 9 * 40 + 2, 16 * 11 + 9);
  Motion(SDL_BUTTON_LMASK, 9 * 41, 16 * 12);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 9 * 41, 16 * 12);
  EXPECT_EQ(Drain(), "press 40,12, drag 41,12, drag 42,13, release 42,13");

  Motion(0, 100, 100);  // a move with no button held
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10);
  EXPECT_EQ(Drain(), "");

  Wheel(0, 1);
  Wheel(0, -2);
  Wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED);
  Wheel(1, 0);
  EXPECT_EQ(Drain(), "up, down, down, down, right");
}

class WindowWithoutMouseTest : public WindowMouseDeviceTest {
 protected:
  void SetUp() override {
    options.mouse = false;
    WindowMouseDeviceTest::SetUp();
  }
};

TEST_F(WindowWithoutMouseTest, NoMouseTakesNoMouseEvents) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100);
  Wheel(0, 1);
  EXPECT_EQ(Drain(), "");
}

}  // namespace
}  // namespace tintbox
