// SPDX-License-Identifier: GPL-2.0-or-later
// The floor of key cost on a terminal: raw mode, then for every read of
// input one write of 16 bytes, after a poll, as any full-screen program must
// at least do. The benchmarks measure it beside the editor in the same run.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  static const char frame[16] = {'\x1b', '[', '2', '5', ';', '7', 'H', '1', '2', '\x1b', '[', '5', ';', '9', 'H', 'x'};
  char buffer[4096];
  for (;;) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, -1) < 0) continue;
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    if (write(STDOUT_FILENO, frame, sizeof frame) < 0) break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
