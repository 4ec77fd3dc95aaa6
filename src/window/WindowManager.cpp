// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/WindowManager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace tintbox {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The window a window's _NET_SUPPORTING_WM_CHECK names, or None.
Window SupportingWindow(Display* display, Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  // Of the type WINDOW as a rule; any 32-bit value is taken.
  if (XGetWindowProperty(display, window, check, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) == Success &&
      format == 32 && count == 1 && data != nullptr)
    named = *reinterpret_cast<Window*>(data);
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace

bool WithoutWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return true;  // no window manager ever named itself here
  // A window manager names a window of its own on the root window, and that
  // window names itself; a name left behind by one that has gone names a
  // window that is gone too, and asking about it is an error to ignore.
  XSync(display, False);
  int (*before)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreError);
  const Window named = SupportingWindow(display, DefaultRootWindow(display), check);
  const bool running = named != None && SupportingWindow(display, named, check) == named;
  XSync(display, False);
  XSetErrorHandler(before);
  return !running;
}

#else

bool WithoutWindowManager(SDL_Window*) { return false; }

#endif

}  // namespace tintbox
