// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/ProgramMain.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "cli/Companions.h"
#include "console/DeviceEnding.h"
#include "files/FontFolders.h"
#include "files/RescueFile.h"
#include "terminal/TerminalDevice.h"

namespace tintbox {

bool WindowByDefault() {
  if (isatty(STDIN_FILENO)) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

void RunEditor(ConsoleDevice& device, const Command& command, StartPage& start) {
  if (command.action == CommandAction::EditFile) RunProgramOnPage(device, std::move(start));
  RunProgram(device);
}

int ProgramMain(int argc, char** argv, bool windowOnly, WindowOpener openWindow) {
  // The character set of the terminal comes from the locale (UTF-8 or not);
  // nothing else depends on it.
  std::setlocale(LC_CTYPE, "");
  // Drawing together has commands of its own, in a program of its own: the
  // editor's start maps no WebSocket or TLS library.
  if (argc > 1 && IsJointCommand(argv[1])) {
    ExecCompanion(JointProgramName, "joint", argv);
    return ExitFailure;
  }
  Command command = ParseCommandLine(argc, argv);
  StartPage start;
  SetCommandLineFontFolders(command.fontFolders);
  switch (command.action) {
    case CommandAction::Help: PrintUsage(stdout); return 0;
    case CommandAction::Version: PrintVersion(stdout); return 0;
    case CommandAction::Fault: PrintFault(command.fault); return ExitFailure;
    case CommandAction::Convert: return ConvertFiles(command.files[0], command.files[1]);
    case CommandAction::Sauce: return PrintSauceRecord(command.files[0]);
    case CommandAction::Letters: return WriteLetters(command);
    case CommandAction::ListFonts: return ListFontFile(command.files[0]);
    case CommandAction::EditFile:
      if (!OpenStartFile(command.files[0], start)) return ExitFailure;
      break;
    case CommandAction::Edit: break;
  }
  // A hang-up, a termination signal, a crash or a lost terminal or display
  // leaves the page in a rescue file instead of losing it.
  PrepareRescue();
  if (windowOnly || command.window || WindowByDefault()) {
    openWindow(argv, command, start);
    return ExitFailure;
  }
  SetEmergencyHook(RescuePage);
  static TerminalDevice terminal;
  terminal.mouse = MouseWanted(command, std::getenv(NoMouseVariable));
  if (!terminal.Start()) {
    PrintFault(terminal.startProblem + "; this is a full-screen editor: run it in a terminal of at least 80x25");
    return ExitNoTerminal;
  }
  RunEditor(terminal, command, start);
}

}  // namespace tintbox
