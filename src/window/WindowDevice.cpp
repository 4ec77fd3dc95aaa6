// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/WindowDevice.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/DeviceEnding.h"
#include "console/Pacing.h"
#include "window/Clock.h"
#include "window/WindowManager.h"

namespace tintbox {

namespace {

// The window's size, state or visibility changed: its surface may be new or
// blank, and the whole picture is drawn again.
bool RedrawsWhole(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Which display SDL may try. Wayland's library prints a line of its own when
// it cannot find its socket (XDG_RUNTIME_DIR unset, as after su or in a bare
// session), so it is tried only when it can answer; without any display the
// window is not started at all. SDL_VIDEODRIVER, when set, decides alone.
bool ChooseDisplay(std::string& error) {
  if (IsSet("SDL_VIDEODRIVER")) return true;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool waylandCan = IsSet("WAYLAND_DISPLAY") && (wayland[0] == '/' || IsSet("XDG_RUNTIME_DIR"));
  if (waylandCan) return true;
  if (IsSet("DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return true;
  }
  error = IsSet("WAYLAND_DISPLAY") ? "no display for the window (WAYLAND_DISPLAY is set but XDG_RUNTIME_DIR is not)"
                                   : "no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return false;
}

// What the exit handler shares with the device.
struct WindowRecord {
  void (*closeHook)() = nullptr;
  bool asking = false;                // the close hook is running
  volatile sig_atomic_t started = 0;  // a window is open
};

WindowRecord Record;

// Xlib ends the program with exit() when the display's connection breaks.
// Nothing is left to tidy then, and tidying would talk to the lost display
// again, so the program ends at once after its last word.
void OnExit() {
  if (!Record.started || EndWasAsked()) return;
  SayLastWord(DeviceLost);
  _exit(1);
}

void InstallHandlers() {
  InstallEndingPath(nullptr);  // the window goes with the process
  static bool atExit = false;
  if (!atExit) atExit = std::atexit(OnExit) == 0;
}

// The window's first size: the largest whole scale that fits the desktop.
int FirstScale(int pictureHeight) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  constexpr int Decorations = 64;  // title bar and frame, roughly
  int scale = std::min(usable.w / PixelWidth, (usable.h - Decorations) / pictureHeight);
  return std::max(scale, 1);
}

}  // namespace

WindowDevice::~WindowDevice() {
  watchThread_.reset();
  speaker_.Close();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Record.started = 0;
}

void WindowDevice::SetCloseHook(void (*hook)()) { Record.closeHook = hook; }

bool WindowDevice::Start(const WindowOptions& options, std::string& error) {
  options_ = options;
  // SDL starts threads (sound, the display's helpers); they hold back every
  // signal, so that the ending path runs in the thread that holds the page
  // and a save's held signals are held for the whole process.
  SignalsHeld held;
  // The program handles its own signals (the rescue file), and the close
  // button asks before anything ends.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The picture is copied into the window's own surface; a 3D renderer behind
  // it would only cost start-up time and threads.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!ChooseDisplay(error)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display for the window (") + SDL_GetError() + ")";
    return false;
  }
  videoStarted_ = true;
  // With no display SDL falls back to drawing into memory: a window no one
  // sees, waiting for keys that cannot come. Only asked for (the tests) is
  // that a screen.
  std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    error = "no display for the window (DISPLAY and WAYLAND_DISPLAY name none that answers)";
    return false;
  }
  int pictureHeight = PictureHeight(options.keepAspect);
  int scale = FirstScale(pictureHeight);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("TINTBOX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PixelWidth * scale,
                             pictureHeight * scale, flags);
  if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
    error = std::string("the window could not be opened (") + SDL_GetError() + ")";
    return false;
  }
  SDL_SetWindowMinimumSize(window_, PixelWidth / 2, pictureHeight / 2);
  // Asked for full screen where no window manager makes it, the window
  // starts at its own size and covers the display itself.
  if (options.fullScreen && WithoutWindowManager(window_)) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, PixelWidth * scale, pictureHeight * scale);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    ToggleOwnFullScreen();
  }
  SDL_StartTextInput();
  speaker_.Open();
  startNs_ = MonotonicNs();
  Record.started = 1;
  InstallHandlers();
  return true;
}

void WindowDevice::Present() {
  picture_.Invalidate();
  picture_.Present(window_, pixels_, options_.keepAspect, SDL_Rect{0, 0, glyphs_.PictureWidth(), glyphs_.PictureHeight()});
}

void WindowDevice::UseLook(const std::shared_ptr<const PageLook>& look) {
  look_ = look;
  glyphs_ = look ? ScreenGlyphs(*look) : ScreenGlyphs();
  const PictureSize size{glyphs_.PictureWidth(), glyphs_.PictureHeight()};
  pixels_.assign(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), 0);
  picture_.SetSize(size);
  drawnOnce_ = false;
}

bool WindowDevice::ShowsPageFont(const PageLook& look) { return ScreenGlyphs(look).OwnFont(); }

void WindowDevice::DrawFrameAt(int64_t ns) {
  BlinkPhase phase = PhaseOfFrame(FrameAt(ns - startNs_));
  // Only the cells that look different from the last frame are drawn and
  // sent: most frames of a waiting editor change nothing but the cursor.
  CellRect cells = drawnOnce_ ? ChangedCells(drawn_, drawnPhase_, screen_, phase)
                              : CellRect{0, 0, ScreenColumns, ScreenRows};
  drawn_ = screen_;
  drawnPhase_ = phase;
  drawnOnce_ = true;
  if (cells.columns == 0) return;
  const int width = glyphs_.CellWidth(), height = glyphs_.CellHeight();
  RenderCellRect(screen_, phase, cells, glyphs_, pixels_.data(), glyphs_.PictureWidth());
  picture_.Present(window_, pixels_, options_.keepAspect,
                   SDL_Rect{cells.left * width, cells.top * height, cells.columns * width, cells.rows * height});
}

void WindowDevice::Show(const ScreenImage& screen) {
  screen_ = screen;
  if (screen_.pageLook != look_) UseLook(screen_.pageLook);
  blinks_ = HasBlinkingCells(screen_);
  PumpEvents();
  DrawFrameAt(MonotonicNs());
}

void WindowDevice::ToggleFullScreen() {
  const bool asked = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (ownFullScreen_ || (!asked && WithoutWindowManager(window_))) {
    ToggleOwnFullScreen();
    Present();
    return;
  }
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!full) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // With no window manager to put the window back, SDL keeps the full
  // screen's size for it while the window itself is its old size again: the
  // size is given back, so that the picture is drawn where the window is.
  if (full && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  Present();
}

void WindowDevice::ToggleOwnFullScreen() {
  if (ownFullScreen_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    ownFullScreen_ = false;
    return;
  }
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_RaiseWindow(window_);
  ownFullScreen_ = true;
}

void WindowDevice::TakeMouse(const SDL_Event& event) {
  WindowGeometry geometry;
  geometry.keepAspect = options_.keepAspect;
  geometry.picture = picture_.Size();
  SDL_GetWindowSize(window_, &geometry.pointWidth, &geometry.pointHeight);
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    geometry.pixelWidth = surface->w;
    geometry.pixelHeight = surface->h;
  }
  for (const MouseReport& report : MouseReportsFor(event, geometry, static_cast<Uint16>(SDL_GetModState())))
    keys_.Mouse(report);
}

void WindowDevice::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_KEYDOWN:
        if (!keys_.KeyDown(event.key.keysym)) ToggleFullScreen();
        break;
      case SDL_TEXTINPUT:
        keys_.Text(event.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && !closeRequested_) {
          keys_.EndOfEvents();
          closeRequested_ = true;
          keysBeforeClose_ = keys_.Count();  // keys typed before the close are read first
        }
        if (RedrawsWhole(event.window.event)) Present();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEWHEEL:
        if (options_.mouse) TakeMouse(event);
        break;
      case SDL_QUIT:  // not the close button: the display or the session is going away
        EndWithoutDevice();
      default:
        break;
    }
  }
  keys_.EndOfEvents();
}

void WindowDevice::Watch(InputWatch* watch) {
  watch_ = watch;
  watchDueNs_ = -1;
  if (watch_ == nullptr || watchThread_) return;
  const Uint32 wake = SDL_RegisterEvents(1);
  if (wake != static_cast<Uint32>(-1)) watchThread_ = std::make_unique<WatchThread>(wake);
  if (watchThread_ && !watchThread_->Running()) watchThread_.reset();
}

void WindowDevice::ServiceWatch() {
  if (watch_ == nullptr) return;
  const bool ready = watchThread_ && watchThread_->TakeReady();
  if (ready || (watchDueNs_ >= 0 && MonotonicNs() >= watchDueNs_)) {
    watchDueNs_ = -1;
    watch_->Service();
  }
}

Key WindowDevice::WaitKey() {
  lastSleepEndNs_ = -1;
  for (;;) {
    PumpEvents();
    ServiceWatch();
    if (closeRequested_ && keysBeforeClose_ == 0) {
      closeRequested_ = false;
      if (Record.closeHook != nullptr && !Record.asking) {
        Record.asking = true;
        Record.closeHook();
        Record.asking = false;
      }
      continue;
    }
    if (keys_.HasKey()) {
      if (keysBeforeClose_ > 0) --keysBeforeClose_;
      return keys_.PopKey();
    }
    WaitEvents(-1);
  }
}

bool WindowDevice::KeyWaiting() {
  PumpEvents();
  return keys_.HasKey();
}

void WindowDevice::Sleep(unsigned ms) {
  int64_t deadline = DelayDeadline(MonotonicNs(), lastSleepEndNs_, ms);
  for (;;) {
    PumpEvents();  // keys typed meanwhile wait for their read; a close waits for the next key read
    ServiceWatch();  // a joint's strokes land meanwhile, as in the terminal
    if (MonotonicNs() >= deadline) break;
    WaitEvents(deadline);
  }
  lastSleepEndNs_ = deadline;
}

void WindowDevice::WaitEvents(int64_t deadlineNs) {
  int64_t now = MonotonicNs();
  int64_t frame = FrameAt(now - startNs_);
  DrawFrameAt(now);  // draws only what the frame changed, if anything
  if (watch_ != nullptr) {
    // The watch's descriptors wait in the thread; its time here.
    constexpr int MaxWatched = 8;
    WatchedDescriptor w[MaxWatched];
    const int n = watch_->Descriptors(w, MaxWatched);
    std::vector<pollfd> fds;
    for (int i = 0; i < n; ++i) fds.push_back({w[i].fd, w[i].events, 0});
    if (watchThread_) watchThread_->Poll(fds);
    // Without the thread, the descriptors are looked at this often.
    constexpr int UnwatchedMs = 10;
    const int ms = watchThread_ ? watch_->WaitMs() : UnwatchedMs;
    watchDueNs_ = ms >= 0 ? now + static_cast<int64_t>(ms) * NsPerMs : -1;
    if (watchDueNs_ >= 0 && (deadlineNs < 0 || watchDueNs_ < deadlineNs)) deadlineNs = watchDueNs_;
  }
  CursorLines cursor = CursorScanLines(screen_.cursorShape, glyphs_.CellHeight());
  int64_t next = NextChangeFrame(frame, cursor.first <= cursor.last, blinks_);
  int64_t until = next < 0 ? deadlineNs : startNs_ + FrameStartNs(next);
  if (deadlineNs >= 0 && deadlineNs < until) until = deadlineNs;
  if (until < 0) {
    SDL_WaitEvent(nullptr);
    return;
  }
  int64_t waitNs = until - now;
  if (waitNs <= 0) return;
  SDL_WaitEventTimeout(nullptr, static_cast<int>((waitNs + NsPerMs - 1) / NsPerMs));
}

int64_t WindowDevice::LogicalNow(int64_t now) const {
  // A tone switched right after a delay is switched where the delay ended,
  // so that it lasts exactly as long as the delays the program asked for.
  return lastSleepEndNs_ >= 0 && now - lastSleepEndNs_ < DelayChainNs ? lastSleepEndNs_ : now;
}

void WindowDevice::ToneOn(unsigned hz) { speaker_.Set(LogicalNow(MonotonicNs()), hz); }
void WindowDevice::ToneOff() { speaker_.Set(LogicalNow(MonotonicNs()), 0); }
void WindowDevice::SetTypematic(uint8_t rate) { typematic = rate; }

void WindowDevice::End(int code) {
  EndAsAsked();
  watchThread_.reset();
  speaker_.Close();
  SDL_Quit();
  std::exit(code);
}

}  // namespace tintbox
