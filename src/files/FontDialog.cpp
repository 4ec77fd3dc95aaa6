// SPDX-License-Identifier: GPL-2.0-or-later
// The dialog over rows 1..24: the search field and the keys on its first two
// rows, seven rows of the list, a row that tells about the font highlighted
// (or why its file was refused), and twelve rows of preview.
#include "files/FontDialog.h"

#include <algorithm>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "editor/DialogSupport.h"
#include "editor/EditorState.h"
#include "fonts/Fonts.h"

namespace tintbox {

FontChoiceRecord FontChoice;

namespace {

// Positions inside the frame, which is 78 columns by 22 rows.
constexpr int InsideColumns = ScreenColumns - 2;
constexpr int SearchRow = 1, KeysRow = 2, FirstListRow = 3, ListRows = 7, InfoRow = 10, FirstPreviewRow = 11;
constexpr int PreviewRows = 12;
constexpr size_t NameColumns = 12, TypeColumns = 7;
constexpr size_t SearchLength = 24;

constexpr uint8_t TextAttr = DialogTextAttr;
constexpr uint8_t KeysAttr = Attribute(Cyan, Black);
constexpr uint8_t ListAttr = Attribute(Lightgray, Black);
constexpr uint8_t HighlightAttr = Attribute(Black, Cyan);
constexpr uint8_t RefusedAttr = Attribute(Lightred, Black);
constexpr uint8_t BlankAttr = 0x00;


constexpr std::string_view KeysLine =
    "Type to search   \x18\x19 PgUp PgDn choose   \x1b\x1a outline   Enter types   Esc leaves";
static_assert(KeysLine.size() <= InsideColumns, "the keys line is cut at the box's edge");

std::string Fitted(std::string_view text, size_t width) {
  std::string fitted(width, ' ');
  text.copy(fitted.data(), std::min(width, text.size()));
  return fitted;
}

bool ContainsInAnyCase(std::string_view text, std::string_view part) {
  auto equal = [](char a, char b) { return UpperCase(static_cast<uint8_t>(a)) == UpperCase(static_cast<uint8_t>(b)); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), equal) != text.end();
}

struct DialogState {
  std::vector<FontEntry> entries;
  std::vector<const FontEntry*> shown;
  std::vector<std::string> folders;
  size_t selected = 0;
  size_t top = 0;  // the entry on the first list row
  // The fonts of the highlighted entry's file, read once for each file.
  std::string readPath;
  std::vector<TheDrawFont> readFonts;
  std::string readFault;
};

const FontEntry* Selected(const DialogState& d) { return d.shown.empty() ? nullptr : d.shown[d.selected]; }

const TheDrawFont* SelectedFont(DialogState& d) {
  const FontEntry* e = Selected(d);
  if (e == nullptr || e->Refused()) return nullptr;
  if (d.readPath != e->path) {
    d.readPath = e->path;
    if (!ReadFontFile(e->path, d.readFonts, d.readFault)) d.readFonts.clear();
  }
  return static_cast<size_t>(e->font) < d.readFonts.size() ? &d.readFonts[static_cast<size_t>(e->font)] : nullptr;
}

void Filter(DialogState& d) {
  const FontEntry* before = Selected(d);
  d.shown = MatchingFonts(d.entries, FontChoice.search);
  auto at = std::find(d.shown.begin(), d.shown.end(), before);
  d.selected = at == d.shown.end() ? 0 : static_cast<size_t>(at - d.shown.begin());
}

void DrawSearch(const DialogState& d) {
  std::string count = std::to_string(d.shown.size()) + " of " + std::to_string(d.entries.size()) + " fonts";
  std::string line = "Search: " + FontChoice.search;
  line = Fitted(line, InsideColumns - count.size()) + count;
  WriteTextAt(1, SearchRow, line, TextAttr);
  WriteTextAt(1, KeysRow, Fitted(std::string(KeysLine), InsideColumns), KeysAttr);
}

std::string ListLine(const FontEntry& e) {
  if (e.Refused()) {
    std::string file = e.shown.substr(e.shown.rfind('/') == std::string::npos ? 0 : e.shown.rfind('/') + 1);
    return " " + Fitted(file, NameColumns) + "  " + Fitted("refused", TypeColumns) + "  " + e.shown;
  }
  return " " + Fitted(e.name, NameColumns) + "  " + Fitted(std::string(TheDrawFontTypeName(e.type)), TypeColumns) +
         "  " + e.shown;
}

void DrawList(DialogState& d) {
  if (d.selected < d.top) d.top = d.selected;
  if (d.selected >= d.top + ListRows) d.top = d.selected - ListRows + 1;
  std::vector<std::string> lines;
  if (d.entries.empty()) {
    lines.push_back(" No TheDraw fonts (.tdf files) in:");
    for (const std::string& f : d.folders) lines.push_back("   " + f);
  } else if (d.shown.empty()) {
    lines.push_back(" No font's name or file has \"" + FontChoice.search + "\".");
  }
  for (int r = 0; r < ListRows; ++r) {
    size_t i = d.top + static_cast<size_t>(r);
    if (!lines.empty() || i >= d.shown.size()) {
      std::string text = static_cast<size_t>(r) < lines.size() ? lines[static_cast<size_t>(r)] : std::string();
      WriteTextAt(1, FirstListRow + r, Fitted(text, InsideColumns), ListAttr);
      continue;
    }
    const FontEntry& e = *d.shown[i];
    uint8_t attr = i == d.selected ? HighlightAttr : e.Refused() ? RefusedAttr : ListAttr;
    WriteTextAt(1, FirstListRow + r, Fitted(ListLine(e), InsideColumns), attr);
  }
}

void DrawInfo(DialogState& d, const TheDrawFont* font) {
  const FontEntry* e = Selected(d);
  std::string info;
  uint8_t attr = TextAttr;
  if (e != nullptr && e->Refused()) {
    info = "Refused: " + e->fault;
    attr = RefusedAttr;
  } else if (e != nullptr && font == nullptr) {
    info = "Refused: " + d.readFault;  // the file changed since the list was made
    attr = RefusedAttr;
  } else if (font != nullptr) {
    int have = 0;
    for (uint8_t c = TheDrawFirstCharacter; c <= TheDrawLastCharacter; ++c) have += font->Has(c) ? 1 : 0;
    info = std::string(TheDrawFontTypeName(font->type)) +
           " font, " + std::to_string(have) + (have == 1 ? " character, spacing " : " characters, spacing ") + std::to_string(font->spacing);
    if (font->type == TheDrawFontType::Outline)
      info += ", outline style " + std::to_string(FontChoice.outlineStyle) + " of " + std::to_string(OutlineStyles);
  }
  WriteTextAt(1, InfoRow, Fitted(info, InsideColumns), attr);
}

// The font's name typed in it, or the characters it has when it has none of its name's.
void DrawPreview(const TheDrawFont* font) {
  for (int r = 0; r < PreviewRows; ++r) WriteCharAt(1, FirstPreviewRow + r, InsideColumns, ' ', BlankAttr);
  if (font == nullptr) return;
  LetterLook look{FontChoice.outlineStyle, EditorState.foreColor, EditorState.backColor};
  auto put = [](const LetterCell& c) {
    if (c.column >= InsideColumns || c.row >= PreviewRows) return;
    WriteCharAt(1 + c.column, FirstPreviewRow + c.row, 1, c.character, Attribute(c.fore, c.back));
  };
  std::string text = font->name;
  if (LayOutText(*font, text, look, [](const LetterCell&) {}).columns == 0) {
    text.clear();
    for (uint8_t c = TheDrawFirstCharacter; c <= TheDrawLastCharacter && text.size() < NameColumns; ++c)
      if (font->Has(c)) text += static_cast<char>(c);
  }
  LayOutText(*font, text, look, put);
}

void DrawDialog(DialogState& d) {
  const TheDrawFont* font = SelectedFont(d);
  DrawSearch(d);
  DrawList(d);
  DrawInfo(d, font);
  DrawPreview(font);
}

void Move(DialogState& d, uint8_t scanCode) {
  if (d.shown.empty()) return;
  size_t last = d.shown.size() - 1;
  switch (scanCode) {
    case scan::Up: d.selected = d.selected == 0 ? 0 : d.selected - 1; break;
    case scan::Down: d.selected = std::min(last, d.selected + 1); break;
    case scan::PgUp: d.selected = d.selected < ListRows ? 0 : d.selected - ListRows; break;
    case scan::PgDn: d.selected = std::min(last, d.selected + ListRows); break;
    case scan::Home: d.selected = 0; break;
    case scan::End: d.selected = last; break;
    case scan::Left:
      FontChoice.outlineStyle = FontChoice.outlineStyle == FirstOutlineStyle ? OutlineStyles : FontChoice.outlineStyle - 1;
      break;
    case scan::Right:
      FontChoice.outlineStyle = FontChoice.outlineStyle == OutlineStyles ? FirstOutlineStyle : FontChoice.outlineStyle + 1;
      break;
    default: break;
  }
}

}  // namespace

std::vector<const FontEntry*> MatchingFonts(const std::vector<FontEntry>& entries, std::string_view text) {
  std::vector<const FontEntry*> found;
  for (const FontEntry& e : entries)
    if (ContainsInAnyCase(e.name, text) || ContainsInAnyCase(e.shown, text)) found.push_back(&e);
  return found;
}

void FontDialogCommand() {
  DialogState d;
  d.folders = FontFolders();
  d.entries = ListFonts(d.folders);
  d.shown = MatchingFonts(d.entries, FontChoice.search);
  for (size_t i = 0; i < d.shown.size(); ++i)
    if (d.shown[i]->path == FontChoice.path && d.shown[i]->font == FontChoice.font) d.selected = i;

  SetCursorShape(CursorHidden);
  PopUp popUp;
  OpenDialog(popUp, " TheDraw fonts ");
  bool chosen = false;
  for (;;) {
    DrawDialog(d);
    bool extended = false;
    uint8_t key = ReadDialogKey(extended);
    if (key == key::Esc) break;  // Alt-] too, as in the other dialogs
    if (extended) {
      Move(d, key);
    } else if (key == key::Enter) {
      const TheDrawFont* font = SelectedFont(d);
      if (font == nullptr) {
        Beep(2000, 1);
        continue;
      }
      FontChoice.path = d.readPath;
      FontChoice.font = Selected(d)->font;
      FontChoice.fonts = d.readFonts;
      chosen = true;
      break;
    } else if (key == key::Backspace) {
      if (!FontChoice.search.empty()) FontChoice.search.pop_back();
      Filter(d);
    } else if (key >= 0x20 && key < 0x7F && FontChoice.search.size() < SearchLength) {
      FontChoice.search += static_cast<char>(key);
      Filter(d);
    }
  }
  CloseDialog(popUp);
  if (chosen) TheDrawLetterLoop(FontChoice.fonts[static_cast<size_t>(FontChoice.font)], FontChoice.outlineStyle);
}

}  // namespace tintbox
