// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drawing together: hosting a joint (tintbox serve) and joining one
// (tintbox join), each returning the exit code.
#include <optional>
#include <string>

#include "cli/joint/JointSession.h"

namespace tintbox {

// The joint's password comes from this variable, or is asked for on the
// terminal; it is never given on the command line.
constexpr const char* PasswordVariable = "TINTBOX_JOINT_PASSWORD";
// The port a joint is served on when none is named.
constexpr int DefaultJointPort = 8000;

// The password: the variable's, or, when asked for, read from the terminal
// without echo. Nothing when it was to be asked and could not be.
std::optional<std::string> JointPassword(bool ask, const char* prompt);

// tintbox serve: the arguments after its name.
int ServeMain(int argc, const char* const* argv);

// The window a joint is drawn in, started, in the window's program; nullptr
// (having said why, with the exit code) when it cannot be.
using JointWindowOpener = ConsoleDevice* (*)(const JoinOptions& options, int& exitCode);
// tintbox join, with the command line as the program got it (argv[1] is
// "join"). Without an opener the editor runs in the terminal, and a join
// that asks for the window is handed over to the window's program.
int JoinMain(int argc, char** argv, JointWindowOpener openWindow = nullptr);

}  // namespace tintbox
