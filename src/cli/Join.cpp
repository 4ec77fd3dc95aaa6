// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CommandLine.h"
#include "cli/JointCommands.h"

namespace tintbox {

int JoinMain(int, const char* const*) {
  PrintFault("join: not yet");
  return ExitFailure;
}

}  // namespace tintbox
