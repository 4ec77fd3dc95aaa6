// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The real device: a modern terminal in raw mode.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "console/ConsoleDevice.h"
#include "console/Pacing.h"
#include "terminal/TerminalReplies.h"

namespace tintbox {

class KeyDecoder;
class Renderer;

// At most this many keys wait to be read: a million keys, about a megabyte of
// typed or pasted text.
constexpr size_t PendingKeyLimit = size_t{1} << 20;

class TerminalDevice final : public ConsoleDevice {
 public:
  TerminalDevice();
  ~TerminalDevice() override;

  // Takes over the terminal on standard input and output; false when there
  // is none, with what is wrong in startProblem.
  bool Start();
  void Show(const ScreenImage& screen) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(unsigned ms) override;
  void ToneOn(unsigned hz) override;
  void ToneOff() override;
  void SetTypematic(uint8_t rate) override;
  [[noreturn]] void End(int code) override;
  void Watch(InputWatch* watch) override { watch_ = watch; }

  uint8_t typematic = 0;  // the last rate sent: a terminal has no use for it
  bool mouse = true;      // ask for mouse reports (set before Start); false leaves the mouse to the terminal
  std::string startProblem;

 private:
  void Write(const std::string& bytes);
  void Draw();
  void ReadInput(int64_t untilNs);
  void HandleEvents();
  void CheckSize();
  void ShowSizeMessage(int columns, int rows);
  void PlayTone(unsigned hz, unsigned ms);
  void TakeDecodedKeys();
  Key PopPendingKey();
  void UseDirectColourIfAnswered();

  std::unique_ptr<KeyDecoder> decoder_;
  std::unique_ptr<Renderer> renderer_;
  // Keys decoded but not yet read. Nobody reads keys while the title plays or
  // the terminal is too small, so they are bounded: past the limit they are
  // dropped, and the bell rings once for each run of dropped keys.
  std::deque<Key> pending_;
  bool dropping_ = false;
  bool flooded_ = false;  // the queue has been long since it was last empty
  ScreenImage screen_{};
  bool haveScreen_ = false;
  bool tooSmall_ = false;
  bool askedResize_ = false;
  bool linuxConsole_ = false;
  bool lastReadFull_ = false;  // the last read filled its buffer: more is there
  std::string frame_;          // the bytes of the frame being written
  bool kitty_ = false;
  SoftwareBlink blink_;
  int64_t lastInputNs_ = 0;
  int64_t lastSleepEndNs_ = -1;  // where the previous delay ended, -1 after a key wait
  int64_t lastBellNs_ = -1000000000;
  unsigned pendingToneHz_ = 0;
  int cursorStyle_ = -1;  // the user's cursor style as the reset string restores it
  StartupAnswers answers_;
  InputWatch* watch_ = nullptr;  // what the terminal has answered of the start-up queries
};

}  // namespace tintbox
