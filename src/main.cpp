// TINTBOX: a colour character-art editor for the 80x25 PC text screen.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/CommandLine.h"
#include "files/RescueFile.h"
#include "terminal/TerminalDevice.h"
#include "ui/Program.h"
#include "window/WindowDevice.h"

namespace {

using namespace tintbox;

// Started from a desktop (no terminal on standard input, a display there),
// the window is the natural screen.
bool WindowByDefault() {
  if (isatty(STDIN_FILENO)) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

[[noreturn]] void Run(ConsoleDevice& device, const Command& command, StartPage& start) {
  if (command.action == CommandAction::EditFile) RunProgramOnPage(device, std::move(start));
  RunProgram(device);
}

}  // namespace

int main(int argc, char** argv) {
  // The character set of the terminal comes from the locale (UTF-8 or not);
  // nothing else depends on it.
  std::setlocale(LC_CTYPE, "");
  Command command = ParseCommandLine(argc, argv);
  StartPage start;
  switch (command.action) {
    case CommandAction::Help: PrintUsage(stdout); return 0;
    case CommandAction::Version: PrintVersion(stdout); return 0;
    case CommandAction::Fault: PrintFault(command.fault); return ExitFailure;
    case CommandAction::Convert: return ConvertFiles(command.files[0], command.files[1]);
    case CommandAction::EditFile:
      if (!OpenStartFile(command.files[0], start)) return ExitFailure;
      break;
    case CommandAction::Edit: break;
  }
  // A hang-up, a termination signal, a crash or a lost terminal or display
  // leaves the page in a rescue file instead of losing it.
  PrepareRescue();
  if (command.window || WindowByDefault()) {
    WindowDevice::SetEmergencyHook(RescuePage);
    WindowDevice::SetCloseHook(AskToLeave);
    static WindowDevice window;
    std::string error;
    WindowOptions options;
    options.fullScreen = command.fullScreen;
    options.keepAspect = command.keepAspect;
    if (!window.Start(options, error)) {
      PrintFault(error);
      return ExitFailure;
    }
    Run(window, command, start);
  }
  TerminalDevice::SetEmergencyHook(RescuePage);
  static TerminalDevice terminal;
  if (!terminal.Start()) {
    PrintFault("this is a full-screen editor; run it in a terminal of at least 80x25");
    return ExitFailure;
  }
  Run(terminal, command, start);
}
