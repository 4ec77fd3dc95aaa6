// TINTBOX: a colour character-art editor for the 80x25 PC text screen.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/RescueFile.h"
#include "terminal/TerminalDevice.h"
#include "ui/Program.h"
#include "window/WindowDevice.h"

namespace {

// Started from a desktop (no terminal on standard input, a display there),
// the window is the natural screen.
bool WindowByDefault() {
  if (isatty(STDIN_FILENO)) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

[[noreturn]] void RunInWindow(const tintbox::WindowOptions& options) {
  tintbox::WindowDevice::SetEmergencyHook(tintbox::RescuePage);
  tintbox::WindowDevice::SetCloseHook(tintbox::AskToLeave);
  static tintbox::WindowDevice window;
  std::string error;
  if (!window.Start(options, error)) {
    std::fprintf(stderr, "tintbox: %s\n", error.c_str());
    std::exit(1);
  }
  tintbox::RunProgram(window);
}

}  // namespace

int main(int argc, char** argv) {
  // The character set of the terminal comes from the locale (UTF-8 or not);
  // nothing else depends on it.
  std::setlocale(LC_CTYPE, "");
  bool window = WindowByDefault();
  tintbox::WindowOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
    } else if (std::strcmp(argv[i], "--aspect") == 0) {
      options.keepAspect = true;
    } else if (std::strcmp(argv[i], "--full-screen") == 0) {
      options.fullScreen = true;
    } else {
      std::fprintf(stderr, "tintbox: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  // A hang-up, a termination signal, a crash or a lost terminal or display
  // leaves the page in a rescue file instead of losing it.
  tintbox::PrepareRescue();
  if (window) RunInWindow(options);
  tintbox::TerminalDevice::SetEmergencyHook(tintbox::RescuePage);
  static tintbox::TerminalDevice terminal;
  if (!terminal.Start()) {
    std::fputs("tintbox: this is a full-screen editor; run it in a terminal of at least 80x25\n", stderr);
    return 1;
  }
  tintbox::RunProgram(terminal);
}
