// Placeholder device until the terminal device is written.
#include <cstdlib>

#include "terminal/TerminalDevice.h"

namespace tintbox {
bool TerminalDevice::Start() { return false; }
void TerminalDevice::Show(const ScreenImage&) {}
Key TerminalDevice::WaitKey() { std::exit(1); }
void TerminalDevice::Sleep(unsigned) {}
void TerminalDevice::ToneOn(unsigned) {}
void TerminalDevice::ToneOff() {}
void TerminalDevice::SetTypematic(uint8_t) {}
void TerminalDevice::End(int code) { std::exit(code); }
}  // namespace tintbox
