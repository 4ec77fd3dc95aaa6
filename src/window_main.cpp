// SPDX-License-Identifier: GPL-2.0-or-later
// TINTBOX in a window: the PC screen as the VGA showed it, with sound. The
// command line is tintbox's; the screen is always the window, in a joint
// too (tintbox join).
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/ProgramMain.h"
#include "cli/joint/JointCommands.h"
#include "console/DeviceEnding.h"
#include "files/RescueFile.h"
#include "window/WindowDevice.h"

namespace {

using namespace tintbox;

// The window opened, or nullptr having said why.
WindowDevice* OpenWindow(const WindowOptions& options) {
  SetEmergencyHook(RescuePage);
  WindowDevice::SetCloseHook(AskToLeave);
  static WindowDevice window;
  std::string error;
  if (!window.Start(options, error)) {
    PrintFault(error);
    return nullptr;
  }
  return &window;
}

void RunWindow(char**, const Command& command, StartPage& start) {
  WindowOptions options;
  options.fullScreen = command.fullScreen;
  options.keepAspect = command.keepAspect;
  options.mouse = MouseWanted(command, std::getenv(NoMouseVariable));
  if (WindowDevice* window = OpenWindow(options)) RunEditor(*window, command, start);
}

ConsoleDevice* OpenJointWindow(const JoinOptions& join, int& exitCode) {
  WindowOptions options;
  options.fullScreen = join.fullScreen;
  options.keepAspect = join.keepAspect;
  options.mouse = join.mouse;
  WindowDevice* window = OpenWindow(options);
  if (window == nullptr) exitCode = ExitFailure;
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "join") {
    std::setlocale(LC_CTYPE, "");
    return JoinMain(argc, argv, OpenJointWindow);
  }
  return ProgramMain(argc, argv, true, RunWindow);
}
