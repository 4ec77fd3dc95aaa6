// SPDX-License-Identifier: GPL-2.0-or-later
// TINTBOX's joint commands, drawing together over WebSocket: tintbox join and
// tintbox serve hand their command line over to this program, which alone
// loads the WebSocket and TLS libraries.
#include <clocale>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/joint/JointCommands.h"

int main(int argc, char** argv) {
  using namespace tintbox;
  std::setlocale(LC_CTYPE, "");
  std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "serve") return ServeMain(argc - 1, argv + 1);
  if (command == "join") return JoinMain(argc, argv);
  if (command == "--version") {
    PrintVersion(stdout);
    return 0;
  }
  if (command == "--help") {
    PrintUsage(stdout);
    return 0;
  }
  PrintFault("tintbox-joint runs the joint commands: tintbox join ws://HOST[:PORT]/PATH, tintbox serve FILE; see tintbox --help");
  return ExitFailure;
}
