#include "cli/CommandLine.h"

#include <string_view>

#include "console/VisibleText.h"

namespace tintbox {

Command ParseCommandLine(int argc, const char* const* argv) {
  Command command;
  bool options = true;  // until "--"
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      return Command{CommandAction::Help, {}, {}};
    } else if (options && (arg == "--version" || arg == "-V")) {
      return Command{CommandAction::Version, {}, {}};
    } else if (options && arg == "--window") {
      command.window = true;
    } else if (options && arg == "--full-screen") {
      command.window = command.fullScreen = true;
    } else if (options && arg == "--aspect") {
      command.window = command.keepAspect = true;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return Command{CommandAction::Fault, {}, "unknown option " + std::string(arg) + "; see tintbox --help"};
    } else {
      command.files.emplace_back(arg);
    }
  }
  if (!command.files.empty() && command.files[0] == "convert") {
    command.files.erase(command.files.begin());
    if (command.files.size() != 2)
      return Command{CommandAction::Fault, {}, "convert takes two files: tintbox convert IN OUT"};
    command.action = CommandAction::Convert;
    if (command.window)
      return Command{CommandAction::Fault, {}, "convert has no screen: --window, --full-screen and --aspect do not go with it"};
  } else if (!command.files.empty() && command.files[0] == "sauce") {
    command.files.erase(command.files.begin());
    if (command.files.size() != 1) return Command{CommandAction::Fault, {}, "sauce takes one file: tintbox sauce FILE"};
    command.action = CommandAction::Sauce;
    if (command.window)
      return Command{CommandAction::Fault, {}, "sauce has no screen: --window, --full-screen and --aspect do not go with it"};
  } else if (command.files.size() == 1) {
    command.action = CommandAction::EditFile;
  } else if (command.files.size() > 1) {
    return Command{CommandAction::Fault, {}, "one file at a time; see tintbox --help"};
  }
  return command;
}

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: tintbox [--window] [--full-screen] [--aspect] [FILE]\n"
      "       tintbox convert IN OUT\n"
      "       tintbox sauce FILE\n"
      "       tintbox --help | --version\n"
      "\n"
      "A full-screen editor for colour character art on the 80x25 PC text screen.\n"
      "\n"
      "  FILE            edit FILE: ANSI (.ans .asc .diz .nfo .txt), binary text\n"
      "                  (.bin), XBin (.xb) or heart code (any other name); a\n"
      "                  SAUCE record's type comes before the name. A FILE that\n"
      "                  does not exist starts an empty page of that name.\n"
      "  convert IN OUT  read IN as FILE is read and write OUT in the format of\n"
      "                  its extension: .ans, .htc (heart code), .txt, .bin, .xb,\n"
      "                  or .png (a picture of the VGA text screen, 720 pixels wide)\n"
      "  sauce FILE      print the fields of FILE's SAUCE record\n"
      "  --window        the PC screen in a window of its own (VGA pixels, sound);\n"
      "                  chosen by itself when there is a display and no terminal\n"
      "  --full-screen   the window over the whole screen (Alt-Enter switches)\n"
      "  --aspect        the window keeps the PC monitor's 4:3 picture\n"
      "  -h, --help      show this help\n"
      "  -V, --version   show the version\n"
      "\n"
      "Exit status: 0 when all went well, 2 when a file could not be read or\n"
      "written or the command line is wrong, 1 when there is no terminal.\n",
      out);
}

void PrintVersion(std::FILE* out) { std::fprintf(out, "tintbox %s\n", ProgramVersion); }

// Names in the line came from the user or from a directory listing: shown,
// never obeyed by the terminal.
void PrintFault(const std::string& line) { std::fprintf(stderr, "tintbox: %s\n", VisibleText(line).c_str()); }

}  // namespace tintbox
