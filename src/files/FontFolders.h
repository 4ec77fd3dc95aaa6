// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where TINTBOX looks for TheDraw fonts, and what it finds there. The folders,
// in this order: those named on the command line (--fonts DIR), those in the
// TINTBOX_FONTS variable (separated by ":"), then "tintbox/fonts" under the
// user's data directory ($XDG_DATA_HOME, else ~/.local/share) and under each
// of the system's ($XDG_DATA_DIRS, else /usr/local/share and /usr/share).
// Every file ending in .tdf, in any case, in them or in folders below them
// is a font file.
#include <string>
#include <string_view>
#include <vector>

#include "formats/TheDrawFont.h"

namespace tintbox {

constexpr const char* FontFoldersVariable = "TINTBOX_FONTS";

// The folders named on the command line, searched first.
void SetCommandLineFontFolders(std::vector<std::string> folders);
// The folders to search, in order, each once; folders that do not exist are
// named too, so that the dialog can say where it looked.
std::vector<std::string> FontFolders();

// One font of a file, or a file that holds none it could read.
struct FontEntry {
  std::string path;   // the file
  std::string shown;  // the file as the list shows it: its path under the folder searched
  int font = -1;      // its place in the file, from 0; -1 for a file refused
  std::string name;   // the font's name (code page 437 bytes)
  TheDrawFontType type = TheDrawFontType::Block;
  std::string fault;  // why the file was refused; empty when it was read
  bool Refused() const { return font < 0; }
};

// Every font in the folders' font files, sorted by name (in any case), then
// by file; a file that cannot be read or breaks the format is one entry with
// its fault.
std::vector<FontEntry> ListFonts(const std::vector<std::string>& folders);

// A font file named without its folder: the first in the folders whose name
// is the name, in any case, with or without ".tdf"; empty when none is.
std::string FindFontFile(const std::vector<std::string>& folders, std::string_view name);

// Reads a whole font file: false, with the reason, when it cannot be read or
// is no good; without keepCells, the glyphs' cells are checked but not kept.
bool ReadFontFile(const std::string& path, std::vector<TheDrawFont>& fonts, std::string& reason,
                  bool keepCells = true);

}  // namespace tintbox
