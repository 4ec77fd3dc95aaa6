// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The TheDraw font dialog (Alt-G): the fonts of the font folders by name and
// type, the highlighted one's name typed in it, a search by name as one
// types; Enter types with the font in the block-letter loop. The font chosen
// and its outline style are kept until the program ends.
#include <string>
#include <vector>

#include "files/FontFolders.h"
#include "fonts/TheDrawLetters.h"

namespace tintbox {

struct FontChoiceRecord {
  std::string path;  // the file of the font chosen last; empty before the first choice
  int font = -1;     // its place in the file
  int outlineStyle = FirstOutlineStyle;
  std::string search;               // what was typed to find it
  std::vector<TheDrawFont> fonts;   // the file's fonts, as read when it was chosen
};

extern FontChoiceRecord FontChoice;

// The entries whose font name or file contains the text, in any case.
std::vector<const FontEntry*> MatchingFonts(const std::vector<FontEntry>& entries, std::string_view text);

void FontDialogCommand();

}  // namespace tintbox
