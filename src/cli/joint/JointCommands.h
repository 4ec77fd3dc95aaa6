// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drawing together: hosting a joint (tintbox serve) and joining one
// (tintbox join). Each takes the arguments after its own name and returns
// the exit code.
#include <optional>
#include <string>

namespace tintbox {

// The joint's password comes from this variable, or is asked for on the
// terminal; it is never given on the command line.
constexpr const char* PasswordVariable = "TINTBOX_JOINT_PASSWORD";
// The port a joint is served on when none is named.
constexpr int DefaultJointPort = 8000;

// The password: the variable's, or, when asked for, read from the terminal
// without echo. Nothing when it was to be asked and could not be.
std::optional<std::string> JointPassword(bool ask, const char* prompt);

int ServeMain(int argc, const char* const* argv);
int JoinMain(int argc, const char* const* argv);

}  // namespace tintbox
