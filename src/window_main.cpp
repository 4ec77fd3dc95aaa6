// SPDX-License-Identifier: GPL-2.0-or-later
// TINTBOX in a window: the PC screen as the VGA showed it, with sound. The
// command line is tintbox's; the screen is always the window.
#include <cstdlib>
#include <string>

#include "cli/ProgramMain.h"
#include "console/DeviceEnding.h"
#include "files/RescueFile.h"
#include "window/WindowDevice.h"

namespace {

using namespace tintbox;

void RunWindow(char**, const Command& command, StartPage& start) {
  SetEmergencyHook(RescuePage);
  WindowDevice::SetCloseHook(AskToLeave);
  static WindowDevice window;
  WindowOptions options;
  options.fullScreen = command.fullScreen;
  options.keepAspect = command.keepAspect;
  options.mouse = MouseWanted(command, std::getenv(NoMouseVariable));
  std::string error;
  if (!window.Start(options, error)) {
    PrintFault(error);
    return;
  }
  RunEditor(window, command, start);
}

}  // namespace

int main(int argc, char** argv) { return ProgramMain(argc, argv, true, RunWindow); }
