// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The programs tintbox hands a command line over to, so that its own start
// maps no more than the editor in the terminal needs: the window (SDL and
// the libraries behind it) and the joint commands (WebSocket and TLS).
#include <string>
#include <string_view>

namespace tintbox {

constexpr const char* WindowProgramName = "tintbox-window";
constexpr const char* JointProgramName = "tintbox-joint";

// The commands the joint program runs: tintbox join, tintbox serve.
bool IsJointCommand(std::string_view word);

// The program of that name beside this one (in the build tree, or installed
// together), else the one in the directory the programs are installed to.
std::string CompanionProgram(const char* name);

// Hands the same command line to the named program; comes back only when it
// could not be started, having said so ("the window program ... could not
// be started: ...", with what = "window").
void ExecCompanion(const char* name, const char* what, char** argv);

}  // namespace tintbox
