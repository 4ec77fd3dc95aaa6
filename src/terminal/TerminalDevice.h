// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The real device: a modern terminal in raw mode.
#include <cstdint>
#include <memory>
#include <string>

#include "console/ConsoleDevice.h"
#include "console/Pacing.h"
#include "terminal/KeyQueue.h"
#include "terminal/TerminalProfile.h"
#include "terminal/TerminalReplies.h"

namespace tintbox {

class KeyDecoder;
class Renderer;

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
  bool ShowsOwnColors() override;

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
  void TellDroppedKeys();

  std::unique_ptr<KeyDecoder> decoder_;
  std::unique_ptr<Renderer> renderer_;
  // What the terminal can do: from the environment, then its answers.
  TerminalProfile profile_;
  ScreenImage screen_{};
  bool haveScreen_ = false;
  bool tooSmall_ = false;
  bool askedResize_ = false;
  bool lastReadFull_ = false;  // the last read filled its buffer: more is there
  std::string frame_;          // the bytes of the frame being written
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
