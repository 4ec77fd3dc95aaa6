// SPDX-License-Identifier: GPL-2.0-or-later
// The "Select Function Key Character Set" dialog: all twenty sets, one
// highlighted and in force while the user moves.
#include <array>
#include <string>
#include <string_view>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "editor/DialogSupport.h"
#include "editor/EditorState.h"
#include "editor/InsertFlash.h"
#include "editor/StatusLine.h"
#include "pen/CharSetTable.h"
#include "pen/Pen.h"

namespace tintbox {

namespace {

// The keys that choose each set, in markup: Lightgreen for Ctrl, Lightcyan for Alt.
constexpr std::array<std::string_view, CharSetCount> KeyLabels = {
    " \x13" "CTRL-F1  ", " \x13" "CTRL-F2  ", " \x13" "CTRL-F3  ", " \x13" "CTRL-F4  ", " \x13" "CTRL-F5  ",
    " \x13" "CTRL-F6  ", " \x13" "CTRL-F7  ", " \x13" "CTRL-F8  ", " \x13" "CTRL-F9  ", " \x13" "CTRL-F10 ",
    " \x03" "ALT-F1   ", " \x03" "ALT-F2   ", " \x03" "ALT-F3   ", " \x03" "ALT-F4   ", " \x03" "ALT-F5   ",
    " \x03" "ALT-F6   ", " \x03" "ALT-F7   ", " \x03" "ALT-F8   ", " \x03" "ALT=F9   ", " \x03" "ALT-F10  ",
};

constexpr int SetListColumn = 31;  // where each set's line starts, on row 1 + its number

constexpr uint8_t ArrowAttr = Attribute(White, Lightgray);
constexpr uint8_t PressedAttr = 0xFD;  // blinking Lightmagenta on Lightgray

struct Arrow {
  int column, row;
  uint8_t character;
};
constexpr Arrow UpArrow{16, 15, 0x18}, LeftArrow{14, 16, 0x1B}, RightArrow{18, 16, 0x1A}, DownArrow{16, 17, 0x19};

// The set in second-string markup: its number in Yellow, then its ten characters in White.
std::string SetRow(int number) {
  std::string row = number < 10 ? "   d" : "  d";
  row += std::to_string(number);
  row += "c   ";
  for (uint8_t character : CharSets[number - 1]) {
    row += static_cast<char>(character);
    row += "  ";
  }
  return row;
}

void WriteIntroduction() {
  SetBackground(Black);
  GotoXY(2, 2);
  WriteMarkup("\x08TINT-BOX\x01 offers 20 different");
  SetForeground(White);
  GotoXY(2, 3);
  WriteMarkup("character sets to make extended");
  GotoXY(2, 4);
  WriteMarkup("characters more accessable to");
  GotoXY(2, 5);
  WriteMarkup("your graphic file.");
  GotoXY(4, 12);
  WriteMarkup("\x05Use cursor keys to select");
}

void DrawArrowBox() {
  DrawBox(11, 14, 21, 18, GreyPanelLook(SingleLineBox), "");
  SetBackground(Lightgray);
  GotoXY(16, 15);
  WriteMarkup("\x01\x18");
  GotoXY(14, 16);
  WriteMarkup("\x01\x1b \x13\xfa\x01 \x1a");
  GotoXY(16, 17);
  WriteMarkup("\x01\x19");
}

void DrawArrow(const Arrow& arrow, uint8_t attribute) {
  WriteCharAt(arrow.column, arrow.row, 1, arrow.character, attribute);
}

void ListSets() {
  for (int number = 1; number <= CharSetCount; ++number) {
    SetForeground(White);
    SetBackground(Black);
    GotoXY(SetListColumn, number + 1);
    WriteMarkup(KeyLabels[number - 1], SetRow(number));
  }
}

void Highlight(int number) {
  GotoXY(41, number + 1);
  SetBackground(Blue);
  ClearToEndOfLine();
  GotoXY(40, number + 1);
  WriteMarkup("\x03\x12", SetRow(number));
  WriteMarkup("\x03\x12");
}

// The set whose line (its keys' label and its characters) is at this place
// inside the frame, or 0.
int SetAt(int column, int row) {
  constexpr int LastColumn = 78;  // the inside of the frame
  const int number = row - 1;
  if (number < 1 || number > CharSetCount || column < SetListColumn || column > LastColumn) return 0;
  return number;
}

void Unhighlight(int number) {
  GotoXY(40, number + 1);
  SetBackground(Black);
  ClearToEndOfLine();
  GotoXY(40, number + 1);
  WriteMarkup(" ", SetRow(number));
}


}  // namespace

void SelectCharSetDialog() {
  auto& s = EditorState;
  const uint8_t start = s.charSetNumber;
  PopUp popUp;
  OpenDialog(popUp, " Select Function Key Character Set ");
  WriteIntroduction();
  DrawArrowBox();
  ListSets();

  int highlight = start;
  uint8_t key;
  do {
    Highlight(highlight);
    bool extended;
    int column, row;
    key = ReadDialogKey(extended, column, row);
    if (const int clicked = SetAt(column, row); clicked > 0) {
      // A click on a set picks it, as moving there and Enter would.
      Unhighlight(highlight);
      highlight = clicked;
      Highlight(highlight);
      SelectCharSet(static_cast<uint8_t>(highlight));
      RefreshStatusFromDialog('4');
      key = 13;
      continue;
    }
    if (!extended) continue;  // only Enter and Esc count; other characters are ignored

    if (scan::IsArrow(key)) {
      for (const Arrow& arrow : {UpArrow, LeftArrow, RightArrow, DownArrow}) DrawArrow(arrow, ArrowAttr);
    }
    if (key >= scan::CtrlF1 && key <= scan::AltF10) {
      Unhighlight(highlight);
      highlight = FunctionKeyIndex(key);
      Highlight(highlight);
    } else if (key == scan::Up || key == scan::Left) {
      DrawArrow(key == scan::Up ? UpArrow : LeftArrow, PressedAttr);
      Unhighlight(highlight);
      highlight = highlight == 1 ? CharSetCount : highlight - 1;
    } else if (key == scan::Down || key == scan::Right) {
      DrawArrow(key == scan::Down ? DownArrow : RightArrow, PressedAttr);
      Unhighlight(highlight);
      highlight = highlight == CharSetCount ? 1 : highlight + 1;
    } else if (key == scan::Ins) {
      FlashInsertToggle(5, 22, ' ', DialogTextAttr);
    }
    SelectCharSet(static_cast<uint8_t>(highlight));
    RefreshStatusFromDialog('4');
  } while (key != key::Enter && key != key::Esc);

  CloseDialog(popUp);
  if (key == key::Esc) {
    SelectCharSet(start);
    RefreshStatus('4');
  } else {
    s.charSetNumber = static_cast<uint8_t>(highlight);
  }
  PlaceEditingCursor();
}

}  // namespace tintbox
