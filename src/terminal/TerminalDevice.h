#pragma once
// The real device: a modern terminal in raw mode.
#include <cstdint>
#include <memory>
#include <string>

#include "console/ConsoleDevice.h"
#include "terminal/Pacing.h"

namespace tintbox {

class KeyDecoder;
class Renderer;

// Called when the program is about to end without the user's leave: from a
// signal handler (cause is the signal number) or when the terminal is gone
// (cause TerminalLost). It runs before the terminal is restored, so it must be
// async-signal-safe: no allocation, only write, open and close. It may return
// a line (static storage, NUL-terminated) to print on standard error once the
// terminal is restored, or nullptr.
using EmergencyHook = const char* (*)(int cause);
constexpr int TerminalLost = 0;

class TerminalDevice final : public ConsoleDevice {
 public:
  TerminalDevice();
  ~TerminalDevice() override;

  // Takes over the terminal on standard input and output; false when there is none.
  bool Start();
  void Show(const ScreenImage& screen) override;
  Key WaitKey() override;
  void Sleep(unsigned ms) override;
  void ToneOn(unsigned hz) override;
  void ToneOff() override;
  void SetTypematic(uint8_t rate) override;
  [[noreturn]] void End(int code) override;

  static void SetEmergencyHook(EmergencyHook hook);

  uint8_t typematic = 0;  // the last rate sent: a terminal has no use for it

 private:
  void Write(const std::string& bytes);
  void Draw();
  void ReadInput(int64_t untilNs);
  void HandleEvents();
  void CheckSize();
  void ShowSizeMessage(int columns, int rows);
  void PlayTone(unsigned hz, unsigned ms);
  void UseDirectColourIfAnswered();

  std::unique_ptr<KeyDecoder> decoder_;
  std::unique_ptr<Renderer> renderer_;
  ScreenImage screen_{};
  bool haveScreen_ = false;
  bool tooSmall_ = false;
  bool askedResize_ = false;
  bool linuxConsole_ = false;
  bool kitty_ = false;
  SoftwareBlink blink_;
  int64_t lastInputNs_ = 0;
  int64_t lastSleepEndNs_ = -1;  // where the previous delay ended, -1 after a key wait
  int64_t lastBellNs_ = -1000000000;
  unsigned pendingToneHz_ = 0;
  int cursorStyle_ = -1;  // the user's cursor style as the reset string restores it
};

}  // namespace tintbox
