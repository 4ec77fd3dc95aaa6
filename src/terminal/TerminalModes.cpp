// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/TerminalModes.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__linux__)
#include <linux/tiocl.h>
#endif

#include "console/Colors.h"
#include "console/DeviceEnding.h"
#include "console/Keyboard.h"
#include "host/WriteAll.h"

namespace tintbox {

TerminalRecord Terminal;

namespace {

void OnStop(int);

// Back from a stop (or from a stop that did not happen): our modes again, and
// a repaint.
void Resume() {
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  TakeTerminal();
  Terminal.resumed = 1;
  Wake();
}

void OnStop(int) {
  int saved = errno;
  RestoreTerminal();
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  // The stop takes place here, until SIGCONT. The kernel drops it when the
  // process group is orphaned (the program is the terminal's own command, as
  // in `xterm -e`): then nobody would continue us, and we go on at once.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  if (!Terminal.taken) Resume();
  errno = saved;
}

void OnContinue(int) {
  int saved = errno;
  Resume();
  errno = saved;
}

void OnResize(int) {
  int saved = errno;
  Terminal.resized = 1;
  Wake();
  errno = saved;
}

void Store(char* buffer, size_t size, size_t& length, std::string_view text) {
  length = std::min(size, text.size());
  std::memcpy(buffer, text.data(), length);
}

// Presses, releases and drags of the mouse in SGR's form, or urxvt's where a
// terminal has no SGR (the later mode wins where both are known). Shift with
// the mouse stays the terminal's own selection.
constexpr std::string_view MouseModesOn = "\x1b[?1000h\x1b[?1002h\x1b[?1015h\x1b[?1006h";
constexpr std::string_view MouseModesOff = "\x1b[?1006l\x1b[?1015l\x1b[?1002l\x1b[?1000l";

}  // namespace

// Leaves the terminal as it was; safe in a signal handler.
void RestoreTerminal() {
  if (!Terminal.taken) return;
  Terminal.taken = 0;
  int i = Terminal.resetIndex;
  WriteAll(Terminal.out, Terminal.reset[i], Terminal.resetLength[i]);
  tcsetattr(Terminal.in, TCSAFLUSH, &Terminal.saved);
}

void TakeTerminal() {
  tcsetattr(Terminal.in, TCSAFLUSH, &Terminal.raw);
  WriteAll(Terminal.out, Terminal.take, Terminal.takeLength);
  Terminal.taken = 1;
}

void Wake() {
  char b = 1;
  ssize_t ignored = write(Terminal.wakePipe[1], &b, 1);
  (void)ignored;
}

void InstallHandlers() {
  InstallEndingPath(RestoreTerminal);
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sa.sa_handler = OnStop;
  sigaction(SIGTSTP, &sa, nullptr);
  sa.sa_handler = OnContinue;
  sigaction(SIGCONT, &sa, nullptr);
  sa.sa_handler = OnResize;
  sigaction(SIGWINCH, &sa, nullptr);
}

namespace {

// The terminal's 16 colours as the VGA's: entry SGR n gets the PC colour
// with the same name (the two number red and blue the other way round).
std::string VgaPaletteSequence() {
  std::string osc;
  char entry[32];
  for (uint8_t color = 0; color < TextColorCount; ++color) {
    const RgbColor& rgb = VgaPalette[color];
    std::snprintf(entry, sizeof entry, "\x1b]4;%d;rgb:%02x/%02x/%02x\x1b\\", SgrColorIndex(color & 7) + (color & 8),
                  rgb.red, rgb.green, rgb.blue);
    osc += entry;
  }
  return osc;
}

}  // namespace

// The escape strings that take and give back the terminal.
void BuildStrings(bool linuxConsole, int cursorStyle) {
  std::string take, reset;
  if (linuxConsole) {
    // The Linux console has no alternate screen and few of the modes below.
    take = "\x1b[?25l\x1b[0m\x1b[2J";
    reset = "\x18\x1b[0m\x1b[?0c\x1b[?25h\x1b[H\x1b[2J";
  } else {
    take =
        "\x1b[?1036;1039s\x1b[?1036;1039h"  // Alt sends Esc (saved first)
        "\x1b[?1049h"                       // the alternate screen
        "\x1b[?2004h"                       // bracketed paste
        "\x1b[>1u"                          // kitty keyboard protocol: unambiguous keys
        "\x1b[>4;1m"                        // xterm modifyOtherKeys
        "\x1b[?25l";
    if (Terminal.mouse) take += MouseModesOn;
    if (Terminal.palette) take += VgaPaletteSequence();
    // CAN first: a signal may come in the middle of an escape sequence. The
    // colours are reset last, in case a terminal reads the private-marker
    // sequences as plain SGR.
    reset = "\x18";
    if (Terminal.mouse) reset += MouseModesOff;
    reset += "\x1b[>4m\x1b[<u\x1b[?2004l\x1b[?1049l\x1b[?25h\x1b[";
    reset += std::to_string(cursorStyle < 0 ? 0 : cursorStyle);
    reset += " q\x1b[?1036;1039r\x1b[0m";
    if (Terminal.palette) reset += "\x1b]104\x1b\\";  // every entry back to the terminal's own
  }
  Store(Terminal.take, sizeof Terminal.take, Terminal.takeLength, take);
  int next = Terminal.resetLength[0] == 0 ? 0 : 1 - Terminal.resetIndex;
  Store(Terminal.reset[next], sizeof Terminal.reset[next], Terminal.resetLength[next], reset);
  Terminal.resetIndex = next;
}

// The Linux console's modifier keys held right now (TIOCLINUX subcode 6).
int LinuxConsoleModifiers() {
#if defined(__linux__)
  char arg = TIOCL_GETSHIFTSTATE;
  if (ioctl(Terminal.in, TIOCLINUX, &arg) != 0) return 0;
  int mods = 0;
  if (arg & (1 << 0)) mods |= ModShift;  // KG_SHIFT
  if (arg & (1 << 2)) mods |= ModCtrl;   // KG_CTRL
  if (arg & (1 << 3)) mods |= ModAlt;    // KG_ALT
  return mods;
#else
  return 0;
#endif
}

bool HasLinuxConsoleModifiers() {
#if defined(__linux__)
  char arg = TIOCL_GETSHIFTSTATE;
  return ioctl(Terminal.in, TIOCLINUX, &arg) == 0;
#else
  return false;
#endif
}

}  // namespace tintbox
