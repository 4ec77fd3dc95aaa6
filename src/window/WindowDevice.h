// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC screen in a window: video memory drawn as the VGA's text mode drew
// it (720x400, the VGA font and palette, hardware blink and cursor), the
// speaker's tones as sound, and SDL's key events through the PC keyboard
// model.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/ConsoleDevice.h"
#include "vga/ScreenGlyphs.h"
#include "vga/VgaRenderer.h"
#include "window/Speaker.h"
#include "window/WatchThread.h"
#include "window/WindowPicture.h"
#include "window/WindowKeys.h"
#include "window/WindowMouse.h"

namespace tintbox {

struct WindowOptions {
  bool fullScreen = false;
  bool keepAspect = false;  // show the picture at the PC monitor's 4:3, not with square pixels
  bool mouse = true;        // take the mouse's events
};

class WindowDevice final : public ConsoleDevice {
 public:
  WindowDevice() = default;
  ~WindowDevice() override;

  // Opens the window and the sound; false with a reason when there is no
  // display. No sound device means silence, not a failure.
  bool Start(const WindowOptions& options, std::string& error);
  void Show(const ScreenImage& screen) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(unsigned ms) override;
  void ToneOn(unsigned hz) override;
  void ToneOff() override;
  void SetTypematic(uint8_t rate) override;
  [[noreturn]] void End(int code) override;
  void Watch(InputWatch* watch) override;
  bool DrawsOutlines() override { return true; }

  // Called, while the program waits for a key, when the window's close
  // button is pressed: it asks whether to leave, and shows the screen again.
  static void SetCloseHook(void (*hook)());

  // What the window shows now: 720x400 pixels, or as a page's look has it.
  const std::vector<Pixel>& Pixels() const { return pixels_; }
  PictureSize Size() const { return picture_.Size(); }
  // Whether the page's own font is drawn (the look's, when the screen has one).
  bool DrawsPageFont() const { return glyphs_.OwnFont(); }
  bool ShowsPageFont(const PageLook& look) override;
  // Draws and presents the screen as it is at the given time of the clock.
  void DrawFrameAt(int64_t ns);
  int64_t StartNs() const { return startNs_; }
  bool HasSound() const { return speaker_.IsOpen(); }
  // Closes the sound device (its driver finishes what it was writing).
  void CloseSound() { speaker_.Close(); }
  SDL_Window* Window() const { return window_; }

  uint8_t typematic = 0;  // the last rate sent: SDL has no use for it

 private:
  // Sends the whole picture again (the window was resized or exposed).
  void Present();
  void PumpEvents();
  // Waits for events until deadlineNs (-1: until one comes), drawing the
  // frames at which the cursor or the blinking characters change; for the
  // watch's descriptors and time too.
  void WaitEvents(int64_t deadlineNs);
  // Services the watch when one of its descriptors was ready or its time came.
  void ServiceWatch();
  void ToggleFullScreen();
  // Full screen where no window manager would make it: the window covers
  // its display itself, and gets its place and size back.
  void ToggleOwnFullScreen();
  void TakeMouse(const SDL_Event& event);
  // The screen has another page look: cells of its size, glyphs of its font.
  void UseLook(const std::shared_ptr<const PageLook>& look);
  int64_t LogicalNow(int64_t now) const;

  WindowOptions options_{};
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  WindowPicture picture_;
  std::shared_ptr<const PageLook> look_;
  ScreenGlyphs glyphs_;
  std::vector<Pixel> pixels_ = std::vector<Pixel>(static_cast<size_t>(PixelWidth) * PixelHeight);
  ScreenImage screen_{};
  // What the pixels show: the screen and the phase they were drawn for.
  ScreenImage drawn_{};
  BlinkPhase drawnPhase_{};
  bool drawnOnce_ = false;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the size before full screen
  bool ownFullScreen_ = false;  // covering the display with no window manager
  SDL_Rect windowed_{};         // the place and size before that
  bool blinks_ = false;  // the screen has blinking characters
  int64_t startNs_ = 0;
  int64_t lastSleepEndNs_ = -1;  // where the previous delay ended, -1 after a key wait
  bool closeRequested_ = false;
  size_t keysBeforeClose_ = 0;
  WindowKeys keys_;
  Speaker speaker_;
  InputWatch* watch_ = nullptr;
  int64_t watchDueNs_ = -1;  // when the watch is to be serviced though nothing is ready
  std::unique_ptr<WatchThread> watchThread_;
};

}  // namespace tintbox
