// TINTBOX: a colour character-art editor for the 80x25 PC text screen.
#include <cstdio>

#include "terminal/TerminalDevice.h"
#include "ui/Program.h"

int main() {
  static tintbox::TerminalDevice terminal;
  if (!terminal.Start()) {
    std::fputs("tintbox: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  tintbox::RunProgram(terminal);
}
