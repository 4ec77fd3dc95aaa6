// SPDX-License-Identifier: GPL-2.0-or-later
// Alt-P: any of the 16 foregrounds on any of the 16 backgrounds, each shown
// in its colours (the page's palette where a file brought its own). A
// background 8..15 turns the page's bright backgrounds on.
#include <string>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "document/PageEdits.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "palette/DialogSupport.h"
#include "palette/Palette.h"

namespace tintbox {

namespace {

// The grid's place inside the frame: a sample is three columns wide, one
// row for each background.
constexpr int GridLeft = 16;
constexpr int GridTop = 3;
constexpr int SampleWidth = 3;
constexpr uint8_t SampleGlyph = 0xFE;  // ■

void WriteSample(int fore, int back, bool chosen) {
  GotoXY(GridLeft + fore * SampleWidth, GridTop + back);
  SetCellColors(static_cast<uint8_t>(fore), static_cast<uint8_t>(back));
  const auto f = OwnPaletteColor(Page, static_cast<uint8_t>(fore));
  const auto b = OwnPaletteColor(Page, static_cast<uint8_t>(back));
  WriteGlyphIn(chosen ? '[' : ' ', f, b);
  WriteGlyphIn(SampleGlyph, f, b);
  WriteGlyphIn(chosen ? ']' : ' ', f, b);
}

void WriteReadout(int fore, int back) {
  SetTextAttribute(DialogTextAttr);
  GotoXY(GridLeft, GridTop + TextColorCount + 1);
  WriteString("Foreground " + std::to_string(fore) + (fore < 10 ? " " : "") + "  Background " +
              std::to_string(back) + (back < 10 ? " " : "") + (back >= 8 ? "  (bright backgrounds)" : "                     "));
}

}  // namespace

void AnyColorDialog() {
  auto& s = EditorState;
  SetCursorShape(CursorHidden);
  PopUp popUp;
  OpenDialog(popUp, " Any Colour ");
  SetTextAttribute(DialogTextAttr);
  GotoXY(GridLeft, 1);
  WriteString("Cursor keys choose, [Enter] takes the colours, [Esc] leaves.");
  int fore = s.foreColor & 0x0F, back = s.backColor & 0x0F;
  for (int b = 0; b < TextColorCount; ++b)
    for (int f = 0; f < TextColorCount; ++f) WriteSample(f, b, f == fore && b == back);
  bool extended = false;
  uint8_t key = 0;
  for (;;) {
    WriteReadout(fore, back);
    key = ReadDialogKey(extended);
    if (key == 13 || key == 27) break;  // Enter and Esc, or extended keys of those codes
    if (!extended) continue;
    const int oldFore = fore, oldBack = back;
    if (key == scan::Left) fore = (fore + TextColorCount - 1) % TextColorCount;
    if (key == scan::Right) fore = (fore + 1) % TextColorCount;
    if (key == scan::Up) back = (back + TextColorCount - 1) % TextColorCount;
    if (key == scan::Down) back = (back + 1) % TextColorCount;
    WriteSample(oldFore, oldBack, false);
    WriteSample(fore, back, true);
  }
  CloseDialog(popUp);
  if (key == 13) {
    s.foreColor = static_cast<uint8_t>(fore);
    s.backColor = static_cast<uint8_t>(back);
    if (back >= 8 && !Page.brightBackgrounds) {
      SetPageRecord(Page.sauce, true);
      SetBrightBackgrounds(true);
      RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
    }
  }
  RefreshStatus('2');
}

}  // namespace tintbox
