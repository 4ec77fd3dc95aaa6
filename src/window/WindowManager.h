// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether a window manager looks after the window. Full screen is a request
// to it; on an X display that runs none (a bare X server, Xvfb, a kiosk),
// nothing answers, and the window must cover the display itself.
#include <SDL.h>

namespace tintbox {

// True only for a window on an X display with no window manager that
// follows the common hints (none names itself on the root window).
bool WithoutWindowManager(SDL_Window* window);

}  // namespace tintbox
