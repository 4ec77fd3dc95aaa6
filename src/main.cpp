// SPDX-License-Identifier: GPL-2.0-or-later
// TINTBOX: a colour character-art editor for the 80x25 PC text screen. This
// is the terminal's program; the window is tintbox-window, beside it or where
// it is installed.
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/ProgramMain.h"

namespace {

constexpr const char* WindowProgramName = "tintbox-window";

// The window program: the one beside this one (in the build tree, or
// installed together), else the one in the directory it is installed to.
std::string WindowProgram() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string path(self, static_cast<size_t>(n));
    std::string beside = path.substr(0, path.rfind('/') + 1) + WindowProgramName;
    if (access(beside.c_str(), X_OK) == 0) return beside;
  }
  return std::string(TINTBOX_INSTALL_BINDIR) + "/" + WindowProgramName;
}

// Hands the same command line to the window program; comes back only when it
// could not be started.
void ExecWindowProgram(char** argv, const tintbox::Command&, tintbox::StartPage&) {
  std::string program = WindowProgram();
  execv(program.c_str(), argv);
  tintbox::PrintFault("the window program " + program + " could not be started: " + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) { return tintbox::ProgramMain(argc, argv, false, ExecWindowProgram); }
