// TINTBOX: a colour character-art editor for the 80x25 PC text screen.
#include <clocale>
#include <cstdio>

#include "terminal/TerminalDevice.h"
#include "ui/Program.h"

int main() {
  // The character set of the terminal comes from the locale (UTF-8 or not);
  // nothing else depends on it.
  std::setlocale(LC_CTYPE, "");
  static tintbox::TerminalDevice terminal;
  if (!terminal.Start()) {
    std::fputs("tintbox: this is a full-screen editor; run it in a terminal of at least 80x25\n", stderr);
    return 1;
  }
  tintbox::RunProgram(terminal);
}
