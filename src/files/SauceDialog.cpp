// SPDX-License-Identifier: GPL-2.0-or-later
// Alt-E: the SAUCE record of the page, as the art scene reads it: title,
// author, group, font name, comment lines and the three display flags. A
// field the user leaves alone keeps its bytes exactly; a page without a
// record gets one only when something is filled in. The date and the sizes
// are the writer's, at each save.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/TextField.h"
#include "console/TextWindows.h"
#include "editor/DialogSupport.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "files/Files.h"
#include "formats/Sauce.h"

namespace tintbox {

namespace {

constexpr uint8_t LabelAttr = Attribute(Lightgray, Black);
constexpr uint8_t HintAttr = Attribute(Cyan, Black);
constexpr uint8_t FieldAttr = Attribute(Yellow, Blue);
constexpr uint8_t FocusAttr = Attribute(White, Cyan);

constexpr int LabelColumn = 4;
constexpr int FieldColumn = 20;
constexpr int CommentNumberColumn = 3;
constexpr int CommentColumn = 8;
constexpr int CommentsTopRow = 13;
constexpr int CommentRowsShown = 8;
constexpr int HelpRow = 22;
constexpr int ChoiceWidth = 24;

enum class Focus { Title, Author, Group, Font, Ice, Spacing, Aspect, Comments };
constexpr int FocusCount = static_cast<int>(Focus::Comments) + 1;

struct SauceDialog {
  SauceRecord original;  // the page's record, or a blank one
  bool hadRecord = false;
  TextField title{.limit = SauceTitleBytes}, author{.limit = SauceAuthorBytes}, group{.limit = SauceGroupBytes},
      font{.limit = SauceFontNameBytes};
  bool ice = false;
  SauceLetterSpacing spacing = SauceLetterSpacing::None;
  SauceAspectRatio aspect = SauceAspectRatio::None;
  std::vector<std::string> comments;  // the lines' texts without their padding
  TextField line{.limit = SauceCommentBytes};  // the comment line being edited
  size_t lineAt = 0;
  size_t linesTop = 0;  // the first comment line on the screen
  Focus focus = Focus::Title;
};

TextField* TextOf(SauceDialog& d, Focus focus) {
  switch (focus) {
    case Focus::Title: return &d.title;
    case Focus::Author: return &d.author;
    case Focus::Group: return &d.group;
    case Focus::Font: return &d.font;
    case Focus::Comments: return &d.line;
    default: return nullptr;
  }
}

void SetText(TextField& field, std::string text) {
  field.text = std::move(text);
  field.cursor = field.text.size();
}

SauceDialog DialogFor(const PageGrid& page) {
  SauceDialog d;
  d.hadRecord = page.sauce.has_value();
  d.original = d.hadRecord ? *page.sauce : SauceRecord::Blank();
  const SauceRecord& s = d.original;
  SetText(d.title, SauceText(s.title));
  SetText(d.author, SauceText(s.author));
  SetText(d.group, SauceText(s.group));
  SetText(d.font, SauceText(s.fontName));
  d.ice = page.brightBackgrounds;
  d.spacing = LetterSpacingOf(s);
  d.aspect = AspectRatioOf(s);
  for (const std::string& c : s.comments) d.comments.push_back(SauceText(c.data(), c.size()));
  if (d.comments.empty()) d.comments.emplace_back();  // a line to type the first comment into
  SetText(d.line, d.comments[0]);
  d.line.cursor = 0;
  return d;
}

// The record the dialog's fields give: the original with each changed field
// replaced, so that what was left alone keeps its bytes.
SauceRecord RecordOf(const SauceDialog& d, bool iceChanged) {
  SauceRecord s = d.original;
  if (d.title.text != SauceText(s.title)) SetSauceText(s.title, d.title.text);
  if (d.author.text != SauceText(s.author)) SetSauceText(s.author, d.author.text);
  if (d.group.text != SauceText(s.group)) SetSauceText(s.group, d.group.text);
  if (d.font.text != SauceText(s.fontName)) SetSauceFontName(s.fontName, d.font.text);
  if (d.spacing != LetterSpacingOf(s)) SetLetterSpacing(s, d.spacing);
  if (d.aspect != AspectRatioOf(s)) SetAspectRatio(s, d.aspect);
  if (iceChanged) s.flags = static_cast<uint8_t>((s.flags & ~SauceIceFlag) | (d.ice ? SauceIceFlag : 0));
  std::vector<std::string> lines = d.comments;
  lines[d.lineAt] = d.line.text;
  // The one empty line offered for a first comment is no comment.
  if (d.original.comments.empty() && lines.size() == 1 && lines[0].empty()) lines.clear();
  std::vector<std::string> comments;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string>& old = d.original.comments;
    if (i < old.size() && SauceText(old[i].data(), old[i].size()) == lines[i]) {
      comments.push_back(old[i]);
    } else {
      std::string padded = lines[i];
      padded.resize(SauceCommentBytes, ' ');
      comments.push_back(std::move(padded));
    }
  }
  s.comments = std::move(comments);
  return s;
}

std::string_view SpacingText(SauceLetterSpacing s) {
  switch (s) {
    case SauceLetterSpacing::None: return "not set";
    case SauceLetterSpacing::EightPixels: return "8 pixels";
    case SauceLetterSpacing::NinePixels: return "9 pixels";
    default: return "unknown (3)";
  }
}

std::string_view AspectText(SauceAspectRatio a) {
  switch (a) {
    case SauceAspectRatio::None: return "not set";
    case SauceAspectRatio::Legacy: return "legacy (stretched)";
    case SauceAspectRatio::Square: return "square pixels";
    default: return "unknown (3)";
  }
}

// Space and Right step to the next value, Left to the one before.
template <typename E>
E StepChoice(E value, int step) {
  const int v = std::min(static_cast<int>(value), 2);
  return static_cast<E>((v + step + 3) % 3);
}

void WriteLabel(int row, std::string_view text) { WriteTextAt(LabelColumn, row, text, LabelAttr); }

void DrawChoice(int row, std::string_view text, bool focused) {
  TextField shown{.text = std::string(text)};
  DrawTextField(shown, FieldColumn, row, ChoiceWidth, focused ? FocusAttr : FieldAttr, false);
}

void DrawComments(SauceDialog& d) {
  if (d.lineAt < d.linesTop) d.linesTop = d.lineAt;
  if (d.lineAt >= d.linesTop + CommentRowsShown) d.linesTop = d.lineAt - CommentRowsShown + 1;
  const std::string count = "Comments  (line " + std::to_string(d.lineAt + 1) + " of " +
                            std::to_string(d.comments.size()) + ", at most 255)   ";
  WriteLabel(CommentsTopRow - 1, count);
  for (int i = 0; i < CommentRowsShown; ++i) {
    const size_t at = d.linesTop + static_cast<size_t>(i);
    const int row = CommentsTopRow + i;
    const bool here = at < d.comments.size();
    std::string number = here ? std::to_string(at + 1) : "";
    number.insert(0, 4 - number.size(), ' ');
    WriteTextAt(CommentNumberColumn, row, number, LabelAttr);
    TextField shown{.text = here ? (at == d.lineAt ? d.line.text : d.comments[at]) : ""};
    const bool focused = d.focus == Focus::Comments && at == d.lineAt;
    DrawTextField(shown, CommentColumn, row, static_cast<int>(SauceCommentBytes), here ? (focused ? FocusAttr : FieldAttr) : LabelAttr,
                  false);
  }
}

void Draw(SauceDialog& d) {
  SetCursorShape(CursorHidden);
  const Focus f = d.focus;
  struct TextRow {
    Focus focus;
    int row;
    std::string_view label;
  };
  for (const TextRow& t : {TextRow{Focus::Title, 3, "Title"}, TextRow{Focus::Author, 4, "Author"},
                           TextRow{Focus::Group, 5, "Group"}, TextRow{Focus::Font, 6, "Font name"}}) {
    WriteLabel(t.row, t.label);
    const TextField& field = *TextOf(d, t.focus);
    DrawTextField(field, FieldColumn, t.row, static_cast<int>(field.limit), t.focus == f ? FocusAttr : FieldAttr, false);
  }
  WriteLabel(7, "Date");
  const std::string date = SauceText(d.original.date);
  WriteTextAt(FieldColumn, 7, date.size() == 8 ? date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + ", set anew at each save"
                                               : "set when the file is saved",
              LabelAttr);
  WriteLabel(8, "iCE colours");
  DrawChoice(8, d.ice ? "on: bright backgrounds" : "off: blinking", f == Focus::Ice);
  WriteLabel(9, "Letter spacing");
  DrawChoice(9, SpacingText(d.spacing), f == Focus::Spacing);
  WriteLabel(10, "Aspect ratio");
  DrawChoice(10, AspectText(d.aspect), f == Focus::Aspect);
  DrawComments(d);
  WriteTextAt(LabelColumn, HelpRow, "Up/Down/Tab: field or line   Space, Left/Right: change a setting", HintAttr);
  WriteTextAt(LabelColumn, HelpRow + 1, "Alt-I/Alt-Y: add/drop a comment line   Enter: keep   Esc: leave", HintAttr);
  if (TextField* field = TextOf(d, f)) {
    const int row = f == Focus::Comments ? CommentsTopRow + static_cast<int>(d.lineAt - d.linesTop)
                                         : 3 + static_cast<int>(f);
    const int column = f == Focus::Comments ? CommentColumn : FieldColumn;
    DrawTextField(*field, column, row, static_cast<int>(field->limit), FocusAttr, true);
    SetCursorShape(CursorInsert);
  }
}

void GoToLine(SauceDialog& d, size_t at) {
  d.comments[d.lineAt] = d.line.text;
  d.lineAt = at;
  const size_t cursor = d.line.cursor;
  d.line.text = d.comments[at];
  d.line.cursor = std::min(cursor, d.line.text.size());
}

void MoveFocus(SauceDialog& d, int step) {
  if (d.focus == Focus::Comments) {
    if (step > 0 && d.lineAt + 1 < d.comments.size()) return GoToLine(d, d.lineAt + 1);
    if (step < 0 && d.lineAt > 0) return GoToLine(d, d.lineAt - 1);
    if (step > 0) return;
  }
  const int next = static_cast<int>(d.focus) + step;
  if (next < 0 || next >= FocusCount) return;
  d.focus = static_cast<Focus>(next);
  if (TextField* field = TextOf(d, d.focus)) field->cursor = std::min(field->cursor, field->text.size());
}

void InsertCommentLine(SauceDialog& d) {
  if (d.comments.size() >= SauceMaxComments) return Beep(1000, 10);
  d.comments[d.lineAt] = d.line.text;
  const size_t at = d.line.text.empty() ? d.lineAt : d.lineAt + 1;  // a new line below one with text
  d.comments.insert(d.comments.begin() + static_cast<std::ptrdiff_t>(at), std::string());
  d.lineAt = at;
  SetText(d.line, "");
}

void DropCommentLine(SauceDialog& d) {
  if (d.comments.size() == 1) return SetText(d.line, "");
  d.comments.erase(d.comments.begin() + static_cast<std::ptrdiff_t>(d.lineAt));
  if (d.lineAt >= d.comments.size()) d.lineAt = d.comments.size() - 1;
  SetText(d.line, d.comments[d.lineAt]);
}

void ChangeSetting(SauceDialog& d, int step) {
  switch (d.focus) {
    case Focus::Ice: d.ice = !d.ice; break;
    case Focus::Spacing: d.spacing = StepChoice(d.spacing, step); break;
    case Focus::Aspect: d.aspect = StepChoice(d.aspect, step); break;
    default: break;
  }
}


// Runs the dialog's keys; true when Enter kept what it shows.
bool RunDialog(SauceDialog& d) {
  for (;;) {
    Draw(d);
    bool extended = false;
    const uint8_t key = ReadDialogKey(extended);
    if (key == key::Enter) return true;
    if (key == key::Esc) return false;  // Alt-] too, as in every dialog
    TextField* field = TextOf(d, d.focus);
    const bool setting = field == nullptr;
    if (extended && key == scan::Down) MoveFocus(d, 1);
    else if (extended && key == scan::Up) MoveFocus(d, -1);
    else if (!extended && key == key::Tab) MoveFocus(d, 1);
    else if (extended && key == scan::ShiftTab) MoveFocus(d, -1);
    else if (extended && key == scan::AltLetter('I') && d.focus == Focus::Comments) InsertCommentLine(d);
    else if (extended && key == scan::AltLetter('Y') && d.focus == Focus::Comments) DropCommentLine(d);
    else if (setting && ((!extended && key == key::Space) || (extended && key == scan::Right))) ChangeSetting(d, 1);
    else if (setting && extended && key == scan::Left) ChangeSetting(d, -1);
    else if (field != nullptr) EditTextField(*field, key, extended);
  }
}

}  // namespace

std::optional<SauceRecord> EditedRecord(const SauceRecord& record, bool hadRecord) {
  if (!hadRecord && record == SauceRecord::Blank()) return std::nullopt;
  return record;
}

void EditSauceCommand() {
  SauceDialog d = DialogFor(Page);
  PopUp popUp;
  OpenDialog(popUp, " SAUCE Record ");
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  const bool keep = RunDialog(d);
  CloseDialog(popUp);
  if (keep) {
    const bool iceChanged = d.ice != Page.brightBackgrounds;
    std::optional<SauceRecord> record = EditedRecord(RecordOf(d, iceChanged), d.hadRecord);
    if (record != Page.sauce || iceChanged) SetPageRecord(std::move(record), d.ice);
    if (iceChanged) {
      SetBrightBackgrounds(Page.brightBackgrounds);
      RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
    }
  }
  PlaceEditingCursor();
}

}  // namespace tintbox
