#pragma once
// The real device: a modern terminal in raw mode.
#include "console/ConsoleDevice.h"

namespace tintbox {

class TerminalDevice final : public ConsoleDevice {
 public:
  // Takes over the terminal on standard input and output; false when there is none.
  bool Start();
  void Show(const ScreenImage& screen) override;
  Key WaitKey() override;
  void Sleep(unsigned ms) override;
  void ToneOn(unsigned hz) override;
  void ToneOff() override;
  void SetTypematic(uint8_t rate) override;
  [[noreturn]] void End(int code) override;
};

}  // namespace tintbox
