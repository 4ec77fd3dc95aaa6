// TINTBOX: a colour character-art editor for the 80x25 PC text screen. This
// is the terminal's program; the window is tintbox-window, beside it.
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/ProgramMain.h"

namespace {

// The window program: the one installed beside this one.
std::string WindowProgram() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
  return path.substr(0, path.rfind('/') + 1) + "tintbox-window";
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
