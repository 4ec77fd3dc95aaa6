// SPDX-License-Identifier: GPL-2.0-or-later
// TheDraw fonts from the command line: a headline typed in a font and written
// as convert writes a page, and the list of the fonts a file holds.
#include <algorithm>
#include <cstdio>

#include "cli/CommandLine.h"
#include "console/KeyCodes.h"
#include "console/VisibleText.h"
#include "document/Page.h"
#include "files/FontFolders.h"
#include "host/HostFiles.h"
#include "fonts/TheDrawLetters.h"

namespace tintbox {

namespace {

// A path as given, or a font file of that name in the font folders.
std::string FontFilePath(const std::string& given) {
  if (IsExistingHostFile(given) || given.find('/') != std::string::npos) return given;
  std::string found = FindFontFile(FontFolders(), given);
  return found.empty() ? given : found;
}

bool ReadFonts(const std::string& given, std::vector<TheDrawFont>& fonts) {
  std::string path = FontFilePath(given);
  if (!IsExistingHostFile(path)) {
    PrintFault(given + ": no such font file, here or in the font folders");
    return false;
  }
  std::string reason;
  if (!ReadFontFile(path, fonts, reason)) {
    PrintFault(given + ": " + reason);
    return false;
  }
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperCase(static_cast<uint8_t>(a[i])) != UpperCase(static_cast<uint8_t>(b[i]))) return false;
  return true;
}

// A font's name for standard output: the terminal shows it and does nothing else.
std::string NameText(std::string_view name) { return VisibleText(name); }

}  // namespace

int WriteLetters(const Command& command) {
  PrepareWritingWithoutScreen();
  const std::string &fontFile = command.files[0], &text = command.files[1], &out = command.files[2];
  if (!CheckOutputFormat(out)) return ExitFailure;
  std::vector<TheDrawFont> fonts;
  if (!ReadFonts(fontFile, fonts)) return ExitFailure;
  const TheDrawFont* font = &fonts[0];
  if (!command.fontName.empty()) {
    font = nullptr;
    for (const TheDrawFont& f : fonts)
      if (SameName(f.name, command.fontName)) font = &f;
    if (font == nullptr) {
      std::string names;
      for (const TheDrawFont& f : fonts) names += (names.empty() ? "" : ", ") + NameText(f.name);
      PrintFault(fontFile + ": no font named " + command.fontName + "; it holds " + names);
      return ExitFailure;
    }
  }
  // The page is as wide as the line, as far as a page can be.
  PageGrid page;
  LetterLook look{command.outlineStyle, 7, 0};
  TextSize size = LayOutText(*font, text, look, [&](const LetterCell&) {});
  if (size.columns > 0) SetPageWidth(page, std::min(size.columns, MaxPageWidth));
  SetPageHeight(page, size.rows);
  LayOutText(*font, text, look, [&](const LetterCell& c) {
    if (c.column < page.width) page.At(c.column + 1, c.row + 1) = Cell{c.fore, c.back, c.character};
  });
  if (size.columns == 0) PrintFault(fontFile + ": the font has none of the text's characters");
  if (size.columns > page.width)
    PrintFault(out + ": the text is " + std::to_string(size.columns) + " columns wide; a page holds " +
               std::to_string(page.width) + ", the rest is cut off");
  return WritePageFile(page, out);
}

int ListFontFile(const std::string& fontFile) {
  std::vector<TheDrawFont> fonts;
  if (!ReadFonts(fontFile, fonts)) return ExitFailure;
  for (size_t i = 0; i < fonts.size(); ++i) {
    const TheDrawFont& f = fonts[i];
    std::string characters;
    for (uint8_t c = TheDrawFirstCharacter; c <= TheDrawLastCharacter; ++c)
      if (f.Has(c)) characters += static_cast<char>(c);
    std::printf("%zu  %-12s  %-7s  spacing %d  %zu %s: %s\n", i + 1, NameText(f.name).c_str(),
                std::string(TheDrawFontTypeName(f.type)).c_str(), f.spacing, characters.size(),
                characters.size() == 1 ? "character" : "characters", characters.c_str());
  }
  return 0;
}

}  // namespace tintbox
