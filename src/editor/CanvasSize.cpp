// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/CanvasSize.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "console/TextField.h"
#include "console/TextWindows.h"
#include "document/PageEdits.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"

namespace tintbox {

namespace {

constexpr int Left = 18, Top = 8, Right = 62, Bottom = 16;
constexpr int LabelColumn = Left + 3;
constexpr int FieldColumn = Left + 12;
constexpr int FieldWidth = 5;
constexpr int WidthRow = Top + 2, HeightRow = Top + 3, MessageRow = Top + 5, HelpRow = Top + 6;
constexpr uint8_t TextAttr = Attribute(Black, Lightgray);
constexpr uint8_t FieldAttr = Attribute(Yellow, Blue);
constexpr uint8_t FocusAttr = Attribute(White, Cyan);
constexpr uint8_t MessageAttr = Attribute(Red, Lightgray);

struct SizeField {
  TextField field;
  int row;
  int least, most;
  const char* label;  // "Width"
  const char* name;   // "width", in the message
  const char* unit;   // "columns"
};

// "1 to 1000": the field's limits, as its range and its message say them.
std::string Limits(const SizeField& f) { return std::to_string(f.least) + " to " + std::to_string(f.most); }

void DrawField(const SizeField& f, bool focused) {
  WriteTextAt(LabelColumn, f.row, f.label, TextAttr);
  DrawTextField(f.field, FieldColumn, f.row, FieldWidth, focused ? FocusAttr : FieldAttr, false);
  WriteTextAt(FieldColumn + FieldWidth + 2, f.row, std::string(f.unit) + ", " + Limits(f), TextAttr);
}

void ShowMessage(std::string_view text) {
  WriteCharAt(LabelColumn, MessageRow, Right - LabelColumn, ' ', MessageAttr);
  WriteTextAt(LabelColumn, MessageRow, text, MessageAttr);
}

// The field's number, or -1 when it is not within the field's limits.
int ValueOf(const SizeField& f) {
  if (f.field.text.empty()) return -1;
  const int value = std::stoi(f.field.text);
  return value >= f.least && value <= f.most ? value : -1;
}

}  // namespace

bool AskCanvasSize(int& width, int& height) {
  PopUp popUp;
  SaveScreen(popUp);
  DrawBox(Left, Top, Right, Bottom, GreyPanelLook(DoubleLineBox), " Canvas size ");
  SizeField fields[] = {
      {.field = {.text = std::to_string(width), .limit = 4, .cursor = 0, .digitsOnly = true},
       .row = WidthRow, .least = MinPageWidth, .most = MaxPageWidth,
       .label = "Width", .name = "width", .unit = "columns"},
      {.field = {.text = std::to_string(height), .limit = 4, .cursor = 0, .digitsOnly = true},
       .row = HeightRow, .least = MinPageHeight, .most = MaxPageHeight,
       .label = "Height", .name = "height", .unit = "rows"},
  };
  for (SizeField& f : fields) f.field.cursor = f.field.text.size();
  WriteTextAt(LabelColumn, HelpRow, "Tab: other field  Enter: set  Esc: leave", TextAttr);
  size_t focus = 0;
  bool done = false, kept = false;
  while (!done) {
    for (size_t i = 0; i < std::size(fields); ++i) DrawField(fields[i], i == focus);
    SizeField& f = fields[focus];
    DrawTextField(f.field, FieldColumn, f.row, FieldWidth, FocusAttr, true);
    SetCursorShape(CursorInsert);
    bool extended = false;
    const uint8_t key = ReadKeyCode(&extended);
    SetCursorShape(CursorHidden);
    if (key == key::Esc) {
      done = true;
    } else if (key == key::Enter) {
      const int w = ValueOf(fields[0]), h = ValueOf(fields[1]);
      if (w < 0 || h < 0) {
        focus = w < 0 ? 0 : 1;
        const SizeField& wrong = fields[focus];
        ShowMessage(std::string("The ") + wrong.name + " is " + Limits(wrong) + " " + wrong.unit + ".");
        Beep(1000, 10);
        continue;
      }
      width = w;
      height = h;
      done = kept = true;
    } else if ((!extended && key == key::Tab) || (extended && (key == scan::Up || key == scan::Down))) {
      focus = 1 - focus;
    } else if (extended && key == scan::ShiftTab) {
      focus = 1 - focus;
    } else {
      EditTextField(f.field, key, extended);
    }
  }
  RestoreScreen(popUp);
  return kept;
}

void CanvasSizeCommand() {
  int width = Page.width, height = Page.height;
  if (!AskCanvasSize(width, height)) return;
  if (width == Page.width && height == Page.height) return;
  if (const size_t used = UsedCellsOutside(Page, width, height)) {
    const std::string question = " Drop " + std::to_string(used) + (used == 1 ? " used cell? " : " used cells? ");
    if (!AskYesNo(question, {.frameAttribute = Attribute(Lightred, Black),
                             .titleAttribute = Attribute(White, Black),
                             .fillAttribute = Attribute(Red, Black),
                             .highlightBackground = Cyan,
                             .textColor = White}))
      return;
  }
  // Built beside the page and moved in: the old page goes to the history whole.
  ReplacePage(ResizedPage(Page, width, height));
  auto& s = EditorState;
  s.cursorColumn = static_cast<uint8_t>(std::min<int>(s.cursorColumn, ViewedColumns()));
  SetCursorShape(CursorHidden);
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  RefreshStatus('O');
}

}  // namespace tintbox
