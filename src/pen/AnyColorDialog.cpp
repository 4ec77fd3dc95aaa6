// SPDX-License-Identifier: GPL-2.0-or-later
// Alt-P: any of the 16 foregrounds on any of the 16 backgrounds, each shown
// in its colours (the page's palette where a file brought its own). A
// background 8..15 turns the page's bright backgrounds on. The same dialog
// changes the page's palette: a channel of the chosen foreground's colour
// (or, after Tab, the background's) at a time, in the VGA's 0..63.
#include <array>
#include <string>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "document/PageEdits.h"
#include "editor/DialogSupport.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "pen/Pen.h"

namespace tintbox {

namespace {

// The grid's place inside the frame: a sample is three columns wide, one
// row for each background.
constexpr int GridLeft = 16;
constexpr int GridTop = 3;
constexpr int SampleWidth = 3;
constexpr uint8_t SampleGlyph = 0xFE;  // ■
constexpr int ReadoutRow = GridTop + TextColorCount + 1;
constexpr int PaletteRow = ReadoutRow + 1;
constexpr int PaletteKeysRow = PaletteRow + 1;

// What the dialog has chosen so far: the colours, the palette as changed,
// and whether its keys change the background's colour or the foreground's.
struct Choice {
  int fore = 0;
  int back = 0;
  PagePalette palette = VgaPalette;
  bool editingBack = false;
  int Edited() const { return editingBack ? back : fore; }
};

// The keys that change a channel of the edited colour: a lower-case letter
// raises it, its capital lowers it.
struct ChannelKey {
  uint8_t raise;
  uint8_t lower;
  uint8_t RgbColor::*channel;
  const char* name;
};
constexpr std::array<ChannelKey, 3> ChannelKeys = {{
    {'r', 'R', &RgbColor::red, "red"},
    {'g', 'G', &RgbColor::green, "green"},
    {'b', 'B', &RgbColor::blue, "blue"},
}};
constexpr uint8_t VgaColourKey = 'V';  // in either case: the VGA's colour back

void WriteSample(const Choice& c, int fore, int back) {
  const bool chosen = fore == c.fore && back == c.back;
  GotoXY(GridLeft + fore * SampleWidth, GridTop + back);
  SetCellColors(static_cast<uint8_t>(fore), static_cast<uint8_t>(back));
  const auto f = OwnPaletteColor(c.palette, static_cast<uint8_t>(fore));
  const auto b = OwnPaletteColor(c.palette, static_cast<uint8_t>(back));
  WriteGlyphIn(chosen ? '[' : ' ', f, b);
  WriteGlyphIn(SampleGlyph, f, b);
  WriteGlyphIn(chosen ? ']' : ' ', f, b);
}

void WriteGrid(const Choice& c) {
  for (int b = 0; b < TextColorCount; ++b)
    for (int f = 0; f < TextColorCount; ++f) WriteSample(c, f, b);
}

std::string Number(int value) { return (value < 10 ? " " : "") + std::to_string(value); }

void WriteReadout(const Choice& c) {
  SetTextAttribute(DialogTextAttr);
  GotoXY(GridLeft, ReadoutRow);
  WriteString("Foreground " + Number(c.fore) + "  Background " + Number(c.back) +
              (c.back >= 8 ? "  (bright backgrounds)" : "                     "));
  GotoXY(GridLeft, PaletteRow);
  const RgbColor& colour = c.palette[static_cast<size_t>(c.Edited())];
  std::string line = "Colour " + Number(c.Edited()) + (c.editingBack ? " (background):" : " (foreground):");
  for (const ChannelKey& k : ChannelKeys)
    line += std::string("  ") + k.name + " " + Number(SixBitChannel(colour.*k.channel));
  WriteString(line);
}

// A channel one step up or down, within 0..63.
void StepChannel(Choice& c, const ChannelKey& k, int step) {
  uint8_t& value = c.palette[static_cast<size_t>(c.Edited())].*k.channel;
  const int six = SixBitChannel(value) + step;
  if (six < 0 || six > MaxSixBitChannel) return;
  value = EightBitChannel(static_cast<uint8_t>(six));
}

// A palette key, if the key is one: true when it changed the palette.
bool PaletteKey(Choice& c, uint8_t key) {
  if (key == key::Tab) {
    c.editingBack = !c.editingBack;
    return false;
  }
  const size_t edited = static_cast<size_t>(c.Edited());
  if (UpperCase(key) == VgaColourKey) {
    if (c.palette[edited] == VgaPalette[edited]) return false;
    c.palette[edited] = VgaPalette[edited];
    return true;
  }
  for (const ChannelKey& k : ChannelKeys) {
    if (key != k.raise && key != k.lower) continue;
    const RgbColor before = c.palette[edited];
    StepChannel(c, k, key == k.raise ? 1 : -1);
    return !(c.palette[edited] == before);
  }
  return false;
}

// The sample under a click in the grid, as fore and back; false elsewhere.
bool SampleAt(int column, int row, int& fore, int& back) {
  if (column < GridLeft || column >= GridLeft + TextColorCount * SampleWidth) return false;
  if (row < GridTop || row >= GridTop + TextColorCount) return false;
  fore = (column - GridLeft) / SampleWidth;
  back = row - GridTop;
  return true;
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
  GotoXY(GridLeft, PaletteKeysRow);
  WriteString("[r][g][b] raise, [R][G][B] lower, [Tab] the other, [V] VGA's");
  Choice c;
  c.fore = s.foreColor & 0x0F;
  c.back = s.backColor & 0x0F;
  c.palette = Page.palette;
  WriteGrid(c);
  uint8_t key = 0;
  for (;;) {
    WriteReadout(c);
    bool extended = false;
    int column = 0, row = 0;
    key = ReadDialogKey(extended, column, row);
    const int oldFore = c.fore, oldBack = c.back;
    if (SampleAt(column, row, c.fore, c.back)) {
      // A click chooses the sample, to take with Enter or to change its colours.
    } else if (key == key::Enter || key == key::Esc) {
      break;  // or extended keys of those codes
    } else if (!extended) {
      if (PaletteKey(c, key)) WriteGrid(c);
      continue;
    } else {
      if (key == scan::Left) c.fore = (c.fore + TextColorCount - 1) % TextColorCount;
      if (key == scan::Right) c.fore = (c.fore + 1) % TextColorCount;
      if (key == scan::Up) c.back = (c.back + TextColorCount - 1) % TextColorCount;
      if (key == scan::Down) c.back = (c.back + 1) % TextColorCount;
    }
    WriteSample(c, oldFore, oldBack);
    WriteSample(c, c.fore, c.back);
  }
  CloseDialog(popUp);
  if (key == key::Enter) {
    s.foreColor = static_cast<uint8_t>(c.fore);
    s.backColor = static_cast<uint8_t>(c.back);
    bool repaint = false;
    if (c.back >= 8 && !Page.brightBackgrounds) {
      SetPageRecord(Page.sauce, true);
      SetBrightBackgrounds(true);
      repaint = true;
    }
    if (c.palette != Page.palette) {
      SetPagePalette(c.palette);
      repaint = true;
    }
    if (repaint) RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  }
  RefreshStatus('2');
}

}  // namespace tintbox
