// TINTBOX: a colour character-art editor for the 80x25 PC text screen.
#include <clocale>
#include <cstdio>

#include "files/RescueFile.h"
#include "terminal/TerminalDevice.h"
#include "ui/Program.h"

int main() {
  // The character set of the terminal comes from the locale (UTF-8 or not);
  // nothing else depends on it.
  std::setlocale(LC_CTYPE, "");
  // A hang-up, a termination signal, a crash or a lost terminal leaves the
  // page in a rescue file instead of losing it.
  tintbox::PrepareRescue();
  tintbox::TerminalDevice::SetEmergencyHook(tintbox::RescuePage);
  static tintbox::TerminalDevice terminal;
  if (!terminal.Start()) {
    std::fprintf(stderr, "tintbox: %s; this is a full-screen editor: run it in a terminal of at least 80x25\n",
                 terminal.startProblem.c_str());
    return 1;
  }
  tintbox::RunProgram(terminal);
}
