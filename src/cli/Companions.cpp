// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/Companions.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/CommandLine.h"

namespace tintbox {

bool IsJointCommand(std::string_view word) { return word == "join" || word == "serve"; }

std::string CompanionProgram(const char* name) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string path(self, static_cast<size_t>(n));
    std::string beside = path.substr(0, path.rfind('/') + 1) + name;
    if (access(beside.c_str(), X_OK) == 0) return beside;
  }
  return std::string(TINTBOX_INSTALL_BINDIR) + "/" + name;
}

void ExecCompanion(const char* name, const char* what, char** argv) {
  std::string program = CompanionProgram(name);
  execv(program.c_str(), argv);
  PrintFault(std::string("the ") + what + " program " + program + " could not be started: " + std::strerror(errno));
}

}  // namespace tintbox
