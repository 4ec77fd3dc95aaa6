// SPDX-License-Identifier: GPL-2.0-or-later
// tintbox join ws://HOST[:PORT]/PATH: the editor in the terminal, drawing in
// a joint.
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/joint/JointCommands.h"
#include "cli/joint/JointSession.h"
#include "console/DeviceEnding.h"
#include "files/RescueFile.h"
#include "terminal/TerminalDevice.h"

namespace tintbox {

namespace {

TerminalDevice* Terminal = nullptr;

void StartSession() { StartJointSession(*Terminal); }

}  // namespace

int JoinMain(int argc, const char* const* argv) {
  JoinOptions options;
  bool askPassword = false;
  const char* user = std::getenv("USER");
  options.nick = user != nullptr && *user != '\0' ? user : "tintbox";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if ((arg == "--nick" || arg == "--group") && i + 1 < argc) {
      (arg == "--nick" ? options.nick : options.group) = argv[++i];
    } else if (arg == "--nick" || arg == "--group") {
      PrintFault(std::string(arg) + " needs a value");
      return ExitFailure;
    } else if (arg == "--password") {
      askPassword = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      PrintFault("unknown option " + std::string(arg) + " for join; see tintbox --help");
      return ExitFailure;
    } else if (options.url.empty()) {
      options.url = arg;
    } else {
      PrintFault("join takes one address: tintbox join ws://HOST[:PORT]/PATH");
      return ExitFailure;
    }
  }
  std::string problem;
  if (options.url.empty()) {
    PrintFault("join takes an address: tintbox join ws://HOST[:PORT]/PATH [--nick NAME] [--group NAME]");
    return ExitFailure;
  }
  if (!net::ParseJointAddress(options.url, options.address, problem)) {
    PrintFault(options.url + ": " + problem);
    return ExitFailure;
  }
  if (options.nick.empty()) {
    PrintFault("--nick cannot be empty: a joint's people have names");
    return ExitFailure;
  }
  std::optional<std::string> password = JointPassword(askPassword, "Password for the joint: ");
  if (!password) {
    PrintFault("the password cannot be asked for: no terminal; set " + std::string(PasswordVariable));
    return ExitFailure;
  }
  options.password = *password;
  StartPage start;
  int code = 0;
  if (!OpenJoint(options, start, code)) return code;
  start.beforeMainLoop = StartSession;
  PrepareRescue();
  SetEmergencyHook(RescuePage);
  static TerminalDevice terminal;
  if (!terminal.Start()) {
    PrintFault(terminal.startProblem + "; this is a full-screen editor: run it in a terminal of at least 80x25");
    return ExitNoTerminal;
  }
  Terminal = &terminal;
  RunProgramOnPage(terminal, std::move(start));
}

}  // namespace tintbox
