// SPDX-License-Identifier: GPL-2.0-or-later
// TINTBOX: a colour character-art editor for the 80x25 PC text screen. This
// is the terminal's program; the window is tintbox-window and the joint
// commands are tintbox-joint, beside it or where they are installed.
#include "cli/Companions.h"
#include "cli/ProgramMain.h"

namespace {

// Hands the same command line to the window program; comes back only when it
// could not be started.
void ExecWindowProgram(char** argv, const tintbox::Command&, tintbox::StartPage&) {
  tintbox::ExecCompanion(tintbox::WindowProgramName, "window", argv);
}

}  // namespace

int main(int argc, char** argv) { return tintbox::ProgramMain(argc, argv, false, ExecWindowProgram); }
