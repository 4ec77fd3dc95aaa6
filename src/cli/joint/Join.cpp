// SPDX-License-Identifier: GPL-2.0-or-later
// tintbox join ws://HOST[:PORT]/PATH: the editor drawing in a joint, in the
// terminal or in the window.
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/Companions.h"
#include "cli/ProgramMain.h"
#include "cli/joint/JointCommands.h"
#include "cli/joint/JointSession.h"
#include "console/DeviceEnding.h"
#include "files/RescueFile.h"
#include "terminal/TerminalDevice.h"

namespace tintbox {

namespace {

constexpr const char* JoinUsage = "tintbox join ws://HOST[:PORT]/PATH [--nick NAME] [--group NAME] [--window]";

ConsoleDevice* Screen = nullptr;

void StartSession() { StartJointSession(*Screen); }

ConsoleDevice* OpenTerminal(const JoinOptions& options, int& exitCode) {
  SetEmergencyHook(RescuePage);
  static TerminalDevice terminal;
  terminal.mouse = options.mouse;
  if (!terminal.Start()) {
    PrintFault(terminal.startProblem + "; this is a full-screen editor: run it in a terminal of at least 80x25");
    exitCode = ExitNoTerminal;
    return nullptr;
  }
  return &terminal;
}

// The options; false having said what is wrong.
bool ParseJoin(int argc, char** argv, JoinOptions& options, bool& askPassword) {
  for (int i = 2; i < argc; ++i) {
    std::string_view arg = argv[i];
    if ((arg == "--nick" || arg == "--group") && i + 1 < argc) {
      (arg == "--nick" ? options.nick : options.group) = argv[++i];
    } else if (arg == "--nick" || arg == "--group") {
      PrintFault(std::string(arg) + " needs a value");
      return false;
    } else if (arg == "--password") {
      askPassword = true;
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--full-screen") {
      options.window = options.fullScreen = true;
    } else if (arg == "--aspect") {
      options.window = options.keepAspect = true;
    } else if (arg == "--no-mouse") {
      options.mouse = false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      PrintFault("unknown option " + std::string(arg) + " for join; see tintbox --help");
      return false;
    } else if (options.url.empty()) {
      options.url = arg;
    } else {
      PrintFault("join takes one address: tintbox join ws://HOST[:PORT]/PATH");
      return false;
    }
  }
  if (options.url.empty()) {
    PrintFault(std::string("join takes an address: ") + JoinUsage);
    return false;
  }
  std::string problem;
  if (!net::ParseJointAddress(options.url, options.address, problem)) {
    PrintFault(options.url + ": " + problem);
    return false;
  }
  if (options.nick.empty()) {
    PrintFault("--nick cannot be empty: a joint's people have names");
    return false;
  }
  return true;
}

}  // namespace

int JoinMain(int argc, char** argv, JointWindowOpener openWindow) {
  JoinOptions options;
  bool askPassword = false;
  const char* user = std::getenv("USER");
  options.nick = user != nullptr && *user != '\0' ? user : "tintbox";
  if (!ParseJoin(argc, argv, options, askPassword)) return ExitFailure;
  options.mouse = options.mouse && MouseWanted(Command{}, std::getenv(NoMouseVariable));
  // The window is the window program's, which takes the same command line.
  if (openWindow == nullptr && (options.window || WindowByDefault())) {
    ExecCompanion(WindowProgramName, "window", argv);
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
  Screen = openWindow != nullptr ? openWindow(options, code) : OpenTerminal(options, code);
  if (Screen == nullptr) return code;
  RunProgramOnPage(*Screen, std::move(start));
}

}  // namespace tintbox
