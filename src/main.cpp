// TINTBOX: a colour character-art editor for the 80x25 PC text screen.
#include <clocale>
#include <cstdio>

#include "cli/CommandLine.h"
#include "files/RescueFile.h"
#include "terminal/TerminalDevice.h"
#include "ui/Program.h"

int main(int argc, char** argv) {
  using namespace tintbox;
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
  // A hang-up, a termination signal, a crash or a lost terminal leaves the
  // page in a rescue file instead of losing it.
  PrepareRescue();
  TerminalDevice::SetEmergencyHook(RescuePage);
  static TerminalDevice terminal;
  if (!terminal.Start()) {
    PrintFault(terminal.startProblem + "; this is a full-screen editor: run it in a terminal of at least 80x25");
    return ExitNoTerminal;
  }
  if (command.action == CommandAction::EditFile) RunProgramOnPage(terminal, std::move(start));
  RunProgram(terminal);
}
