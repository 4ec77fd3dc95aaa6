// SPDX-License-Identifier: GPL-2.0-or-later
// The joint's password, never on the command line: from the environment, or
// typed on the terminal without echo.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "cli/joint/JointCommands.h"
#include "host/WriteAll.h"

namespace tintbox {

std::optional<std::string> JointPassword(bool ask, const char* prompt) {
  if (!ask) {
    const char* value = std::getenv(PasswordVariable);
    return std::string(value != nullptr ? value : "");
  }
  int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (tty < 0) return std::nullopt;
  struct termios saved {};
  bool modes = tcgetattr(tty, &saved) == 0;
  if (modes) {
    struct termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    quiet.c_lflag |= ICANON;
    tcsetattr(tty, TCSAFLUSH, &quiet);
  }
  WriteAll(tty, prompt, std::strlen(prompt));
  std::string password;
  char c;
  bool ended = false;
  while (read(tty, &c, 1) == 1) {
    if (c == '\n' || c == '\r') {
      ended = true;
      break;
    }
    password += c;
  }
  if (modes) tcsetattr(tty, TCSAFLUSH, &saved);
  WriteAll(tty, "\n", 1);
  close(tty);
  if (!ended && password.empty()) return std::nullopt;
  return password;
}

}  // namespace tintbox
