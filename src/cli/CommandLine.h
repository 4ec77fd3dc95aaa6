// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line: edit a file, convert between formats without a screen,
// or tell how to use the program. Every failure is one line on standard
// error and exit code 2 (1 when the editor has no terminal).
#include <cstdio>
#include <string>
#include <vector>

#include "ui/Program.h"

namespace tintbox {

constexpr int ExitFailure = 2;
// The editor without a terminal to run in.
constexpr int ExitNoTerminal = 1;
constexpr const char* ProgramVersion = "1.00";

enum class CommandAction { Edit, EditFile, Convert, Sauce, Letters, ListFonts, Help, Version, Fault };

struct Command {
  CommandAction action = CommandAction::Edit;
  std::vector<std::string> files;  // FILE, or IN and OUT
  std::string fault;               // for Fault: what was wrong
  // The screen: the window rather than the terminal, full screen, the PC
  // monitor's 4:3 picture.
  bool window = false;
  bool fullScreen = false;
  bool keepAspect = false;
  // Folders to look for TheDraw fonts in first (--fonts DIR).
  std::vector<std::string> fontFolders{};
  // letters: the font of the file to use (--font NAME; the first when
  // empty) and the outline style for an outline font (--outline N).
  std::string fontName{};
  int outlineStyle = 1;
  bool mouse = true;  // false: --no-mouse
};

Command ParseCommandLine(int argc, const char* const* argv);

// The editor takes the mouse unless --no-mouse says not to, or the variable
// TINTBOX_NO_MOUSE (its value given here) is set to anything but empty or 0.
constexpr const char* NoMouseVariable = "TINTBOX_NO_MOUSE";
bool MouseWanted(const Command& command, const char* noMouseVariable);

void PrintUsage(std::FILE* out);
void PrintVersion(std::FILE* out);
// Prints "tintbox: " and the line.
void PrintFault(const std::string& line);

// Opens the file to edit: false, after a line on standard error, when it
// exists and cannot be read; a file that does not exist gives an empty page.
bool OpenStartFile(const std::string& name, StartPage& start);

// Prints the SAUCE record of a file, field by field, on standard output;
// the exit code.
int PrintSauceRecord(const std::string& name);

// Reads IN as the editor opens a file and writes OUT in the format its
// extension names; the exit code.
int ConvertFiles(const std::string& in, const std::string& out);

// The ending of a run that writes files without a screen: a signal abandons
// the save under way.
void PrepareWritingWithoutScreen();
// False, after a line on standard error, when OUT's extension names no format.
bool CheckOutputFormat(const std::string& out);
// Writes the page to OUT in the format of its extension, telling what heart
// code loses; the exit code.
int WritePageFile(const PageGrid& page, const std::string& out);

// tintbox letters FONTFILE TEXT OUT: the text typed in the font, on one
// line, written as convert writes; the exit code.
int WriteLetters(const Command& command);
// tintbox letters --list FONTFILE: the file's fonts, their types and the
// characters they have, on standard output; the exit code.
int ListFontFile(const std::string& fontFile);

}  // namespace tintbox
