// SPDX-License-Identifier: GPL-2.0-or-later
// The "Select Current Colors" dialog: the 36 pairs, each painted in its own
// colours, with a live preview on the status line.
#include "console/ColorPairTable.h"
#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "editor/DialogSupport.h"
#include "editor/EditorState.h"
#include "editor/InsertFlash.h"
#include "editor/StatusLine.h"
#include "pen/Pen.h"

namespace tintbox {

namespace {

constexpr int ColumnLength = ColorPairCount / 2;  // pairs 0..17 on the left, 18..35 on the right

bool InLeftColumn(int index) { return index < ColumnLength; }
int LabelColumn(int index) { return InLeftColumn(index) ? 5 : 49; }
int LabelRow(int index) { return index % ColumnLength + 2; }

void SetDialogTextColors() {
  SetForeground(ForeOf(DialogTextAttr));
  SetBackground(BackOf(DialogTextAttr));
}

void WriteDialogText(int column, int row, const char* text) {
  SetDialogTextColors();
  GotoXY(column, row);
  WriteString(text);
}

// "Color: 07": the index always with two digits.
void WriteReadout(int index) {
  WriteDialogText(35, 22, index < 10 ? "Color: 0" : "Color: ");
  WriteNumber(static_cast<unsigned>(index));
}

void WriteMarker(int index, bool visible) {
  if (InLeftColumn(index)) {
    WriteDialogText(33, LabelRow(index), visible ? "<--\x1d\x12" : "     ");
  } else {
    WriteDialogText(42, LabelRow(index), visible ? "\x12\x1d-->" : "     ");
  }
}

void ListColorPairs() {
  for (int index = 0; index < ColorPairCount; ++index) {
    SetColorPair(static_cast<uint8_t>(index));
    SetForeground(EditorState.foreColor);
    SetBackground(EditorState.backColor);
    GotoXY(LabelColumn(index), LabelRow(index));
    WriteString(ColorPairs[index].label);
  }
}

// The pair whose label is at this place inside the frame, or -1.
int PairAt(int column, int row) {
  for (int index = 0; index < ColorPairCount; ++index) {
    const int length = static_cast<int>(ColorPairs[index].label.size());
    if (row == LabelRow(index) && column >= LabelColumn(index) && column < LabelColumn(index) + length) return index;
  }
  return -1;
}

int MoveHighlight(int index, uint8_t scanCode) {
  switch (scanCode) {
    case scan::Up: return index == 0 ? ColorPairCount - 1 : index - 1;
    case scan::Down: return index == ColorPairCount - 1 ? 0 : index + 1;
    case scan::Left: return InLeftColumn(index) ? index : index - ColumnLength;
    case scan::Right: return InLeftColumn(index) ? index + ColumnLength : index;
    default: return index;
  }
}


}  // namespace

void SelectColorsDialog() {
  auto& s = EditorState;
  SetCursorShape(CursorHidden);
  PopUp popUp;
  OpenDialog(popUp, " Select Current Colors ");
  ListColorPairs();
  WriteDialogText(6, 21, "Use cursor keys to move.");
  WriteDialogText(7, 22, "[Enter] selects color.");

  int highlight = s.colorPairIndex;
  SetColorPair(static_cast<uint8_t>(highlight));
  WriteReadout(highlight);
  WriteChar(' ');

  uint8_t key;
  do {
    WriteMarker(highlight, true);
    bool extended;
    int column, row;
    key = ReadDialogKey(extended, column, row);
    if (const int clicked = PairAt(column, row); clicked >= 0) {
      // A click on a pair picks it, as moving there and Enter would.
      WriteMarker(highlight, false);
      highlight = clicked;
      WriteMarker(highlight, true);
      key = 13;
    } else if (extended) {
      if (scan::IsArrow(key)) {
        WriteMarker(highlight, false);
        highlight = MoveHighlight(highlight, key);
      } else if (key == scan::Ins) {
        FlashInsertToggle(66, 22, ' ', DialogTextAttr);
      }
    }
    WriteReadout(highlight);
    SetColorPair(static_cast<uint8_t>(highlight));
    RefreshStatusFromDialog('2');
  } while (key != key::Enter && key != key::Esc);

  if (key == key::Esc) {
    SetColorPair(s.colorPairIndex);
    RefreshStatusFromDialog('2');
  } else {
    s.colorPairIndex = static_cast<uint8_t>(highlight);
  }
  CloseDialog(popUp);

  if (key == key::Enter) {
    SetColorPair(s.colorPairIndex);
    SetForeground(s.foreColor);
    SetBackground(s.backColor);
    SetCursorShape(InsertModeCursor());
    GotoXY(s.cursorColumn, s.cursorRow);
    RefreshStatus('2');
  }
}

}  // namespace tintbox
