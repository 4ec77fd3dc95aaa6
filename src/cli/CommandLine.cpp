// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CommandLine.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "console/VisibleText.h"

namespace tintbox {

namespace {

// An option that takes a value, as "--font NAME" or "--font=NAME": true when
// arg is the option, with the value taken (false in ok when it is missing).
bool ValueOption(std::string_view arg, std::string_view option, int argc, const char* const* argv, int& i,
                 std::string& value, bool& ok) {
  if (arg.substr(0, option.size()) != option) return false;
  if (arg.size() == option.size()) {
    ok = i + 1 < argc;
    if (ok) value = argv[++i];
    return true;
  }
  if (arg[option.size()] != '=') return false;
  value = std::string(arg.substr(option.size() + 1));
  ok = true;
  return true;
}

Command Fault(std::string line) { return Command{CommandAction::Fault, {}, std::move(line)}; }

}  // namespace

Command ParseCommandLine(int argc, const char* const* argv) {
  Command command;
  bool options = true;  // until "--"
  bool list = false, fontOptions = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string value;
    bool ok = true;
    if (options && ValueOption(arg, "--fonts", argc, argv, i, value, ok)) {
      if (!ok) return Fault("--fonts needs a folder: --fonts DIR");
      command.fontFolders.push_back(value);
    } else if (options && ValueOption(arg, "--font", argc, argv, i, value, ok)) {
      if (!ok) return Fault("--font needs the name of a font: --font NAME");
      command.fontName = value;
      fontOptions = true;
    } else if (options && ValueOption(arg, "--outline", argc, argv, i, value, ok)) {
      char* end = nullptr;
      long style = ok ? std::strtol(value.c_str(), &end, 10) : 0;
      if (!ok || value.empty() || *end != '\0' || style < 1 || style > 19)
        return Fault("--outline takes an outline style from 1 to 19");
      command.outlineStyle = static_cast<int>(style);
      fontOptions = true;
    } else if (options && arg == "--list") {
      list = fontOptions = true;
    } else if (options && arg == "--") {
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
    } else if (options && arg == "--no-mouse") {
      command.mouse = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return Command{CommandAction::Fault, {}, "unknown option " + std::string(arg) + "; see tintbox --help"};
    } else {
      command.files.emplace_back(arg);
    }
  }
  bool letters = !command.files.empty() && command.files[0] == "letters";
  if (fontOptions && !letters) return Fault("--font, --outline and --list go with letters; see tintbox --help");
  if (letters) {
    command.files.erase(command.files.begin());
    if (command.window) return Fault("letters has no screen: --window, --full-screen and --aspect do not go with it");
    if (list && command.files.size() != 1) return Fault("--list takes one font file: tintbox letters --list FONTFILE");
    if (!list && command.files.size() != 3) return Fault("letters takes a font file, a text and a file: tintbox letters FONTFILE TEXT OUT");
    command.action = list ? CommandAction::ListFonts : CommandAction::Letters;
  } else if (!command.files.empty() && command.files[0] == "convert") {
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
      "Usage: tintbox [--window] [--full-screen] [--aspect] [--no-mouse] [--fonts DIR] [FILE]\n"
      "       tintbox convert IN OUT\n"
      "       tintbox letters [--font NAME] [--outline N] FONTFILE TEXT OUT\n"
      "       tintbox letters --list FONTFILE\n"
      "       tintbox serve FILE [--path NAME] [FILE [--path NAME]]... [--port N] [--password]\n"
      "       tintbox join ws://HOST[:PORT]/PATH [--nick NAME] [--group NAME] [--password]\n"
      "                    [--window] [--full-screen] [--aspect] [--no-mouse]\n"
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
      "                  or .png (a picture of the VGA text screen, 9 pixels a column)\n"
      "  letters FONTFILE TEXT OUT\n"
      "                  type TEXT in the TheDraw font (.tdf) on one line and write\n"
      "                  it to OUT as convert does; FONTFILE is a path, or the\n"
      "                  name of a file in the font folders (see --fonts)\n"
      "  serve FILE      host a joint: the canvas of FILE, drawn on together over\n"
      "                  WebSocket at ws://HOST:PORT/NAME (port 8000, NAME the\n"
      "                  file's name in lower case, or --path); saved to FILE\n"
      "                  every five minutes, when the last one leaves and on stop\n"
      "  join URL        edit in a joint: its canvas is the page, strokes go both\n"
      "                  ways (--nick, default $USER; --group); in the terminal,\n"
      "                  or in the window with --window\n"
      "  --password      ask for the joint's password (else $TINTBOX_JOINT_PASSWORD)\n"
      "  --font NAME     the font of that name in FONTFILE (else its first)\n"
      "  --outline N     the outline style 1..19 for an outline font (else 1)\n"
      "  --list          list FONTFILE's fonts, types and characters\n"
      "  --fonts DIR     look for TheDraw fonts (Alt-G) in DIR first, then in\n"
      "                  $TINTBOX_FONTS (folders separated by :) and in\n"
      "                  tintbox/fonts under $XDG_DATA_HOME and $XDG_DATA_DIRS\n"
      "  sauce FILE      print the fields of FILE's SAUCE record\n"
      "  --window        the PC screen in a window of its own (VGA pixels, sound);\n"
      "                  chosen by itself when there is a display and no terminal\n"
      "  --full-screen   the window over the whole screen (Alt-Enter switches)\n"
      "  --aspect        the window keeps the PC monitor's 4:3 picture\n"
      "  --no-mouse      leave the mouse to the terminal (and take none in the\n"
      "                  window); so does TINTBOX_NO_MOUSE set to anything but 0\n"
      "  -h, --help      show this help\n"
      "  -V, --version   show the version\n"
      "\n"
      "Exit status: 0 when all went well, 2 when a file could not be read or\n"
      "written or the command line is wrong, 1 when there is no terminal.\n",
      out);
}

bool MouseWanted(const Command& command, const char* noMouseVariable) {
  if (!command.mouse) return false;
  return noMouseVariable == nullptr || *noMouseVariable == '\0' || std::string_view(noMouseVariable) == "0";
}

void PrintVersion(std::FILE* out) { std::fprintf(out, "tintbox %s\n", ProgramVersion); }

// Names in the line came from the user or from a directory listing: shown,
// never obeyed by the terminal.
void PrintFault(const std::string& line) { std::fprintf(stderr, "tintbox: %s\n", VisibleText(line).c_str()); }

}  // namespace tintbox
