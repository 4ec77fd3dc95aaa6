// SPDX-License-Identifier: GPL-2.0-or-later
// The about box, the quick-reference sheet and the start-up tip.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "ui/ExtraKeys.h"
#include "ui/Ui.h"

namespace tintbox {

namespace {

constexpr uint8_t BlinkingBlack = 128;

// The boxes share one frame: the whole screen is saved with the window state
// and the cursor shape, and all of it is put back after the key.
template <typename Content>
void ShowOverScreen(Content content) {
  PopUp save;
  uint16_t shape = Console.screen.cursorShape;
  SaveScreen(save);
  content();
  RestoreScreen(save);
  SetCursorShape(shape);
}

// Any single key press, plain or extended, closes a box: the scan code after
// the zero is read too, so it never reaches the editor.
void WaitForAnyKey() {
  if (ReadKey() == 0) ReadKey();
}

// Writes a line centred between the inner columns of the 10..70 boxes.
void WriteCentred(int row, std::string_view text) {
  constexpr int innerLeft = 11, innerWidth = 59;
  GotoXY(innerLeft + (innerWidth - static_cast<int>(text.size())) / 2, row);
  WriteString(text);
}

void WritePressAKey() {
  SetForeground(BlinkingBlack);
  GotoXY(34, 16);
  WriteString("<press a key>");
}

std::string Repeat(int count, char c) { return std::string(static_cast<size_t>(count), c); }

// The sheet covers the screen above the status line, a row of 80
// characters each. 0xFA joins a modifier and its key.
constexpr int SheetHeight = ScreenRows - 1;
const std::array<std::string, SheetHeight>& SheetRows() {
  static const std::array<std::string, SheetHeight> rows = {
      Repeat(ScreenColumns, ' '),
      Repeat(9, ' ') + "\xda" + Repeat(61, '\xc4') + "\xbf" + Repeat(8, ' '),
      "         \xb3        TINTBOX v1.00 - Quick Reference Command Sheet        \xb3        ",
      Repeat(9, ' ') + "\xc0" + Repeat(61, '\xc4') + "\xd9" + Repeat(8, ' '),
      Repeat(ScreenColumns, ' '),
      " Alt\xfa" "A  Change Text Color Attribute     Ctrl\xfa" "\x1b \x1a" "   Change Text Color Attribute  ",
      " Alt\xfa" "B  Block Function Commands         Ctrl\xfa" "PGUP  Shadow Font Draw             ",
      " Alt\xfa" "C  Clear Current Screen            Ctrl\xfa" "PGDN  Little Font Draw             ",
      " Alt\xfa" "D  Select Draw Mode (toggle)       Ctrl\xfa" "HOME  Medium Font Draw             ",
      " Alt\xfa" "F  Function Key Sets Available                                             ",
      " Alt\xfa" "H  Help                                                                    ",
      " Alt\xfa" "I  Insert a Line                   Tab        Tab Spaces                   ",
      " Alt\xfa" "L  Load Screen                     Shift\xfa" "Tab  Reverse Tab Spaces           ",
      " Alt\xfa" "S  Save Screen                     ESC        Pull-Down Menus              ",
      " Alt\xfa" "T  Setup Tab                       INS        Insert Mode                  ",
      " Alt\xfa" "V  View a Screen (not load)        PGUP       Go to Top of Page            ",
      " Alt\xfa" "X  Exit TINTBOX                    PGDN       Go to Bottom of Page         ",
      " Alt\xfa" "Y  Delete Current Line             HOME       Go to Front of Line          ",
      " Alt\xfa" "-  Delete Current Column           END        Go to End of Line            ",
      " Alt\xfa" "+  Insert a Column                 F1..F10    Function Key Characters      ",
      Repeat(ScreenColumns, ' '),
      " Alt\xfa" "F(1-10) Character Sets 10 to 20    Ctrl\xfa" "F(1-10) Character Sets 1 to 10     ",
      Repeat(ScreenColumns, ' '),
      "                                <press a key>                                   ",
  };
  return rows;
}

std::string Padded(std::string_view text, size_t width) {
  std::string padded(text);
  padded.resize(std::max(width, text.size()), ' ');
  return padded;
}

// The key list's page: the sheet's frame with a title of its own, the lines
// from row 6, and on row 24 what the keys do.
constexpr int KeyListFirstRow = 6, KeyListLastRow = 21;
constexpr size_t KeyLinesPerPage = KeyListLastRow - KeyListFirstRow + 1;

void WriteRow(int row, std::string_view text) {
  GotoXY(1, row);
  WriteString(Padded(text, ScreenColumns));
}

void DrawKeyListPage(std::span<const ExtraKeyLine> lines, size_t page, size_t pageCount) {
  const std::array<std::string, SheetHeight>& sheet = SheetRows();
  for (int row = 1; row <= SheetHeight; ++row) WriteRow(row, row <= 4 ? sheet[row - 1] : "");
  constexpr std::string_view title = "TINTBOX v1.00 - More Keys";
  constexpr size_t boxInner = 61;
  WriteRow(3, "         \xb3" + Padded(Padded("", (boxInner - title.size()) / 2) + std::string(title), boxInner) + "\xb3");
  std::span<const ExtraKeyLine> shown = lines.subspan(page * KeyLinesPerPage);
  shown = shown.first(std::min(shown.size(), KeyLinesPerPage));
  int row = KeyListFirstRow;
  for (const ExtraKeyLine& line : shown)
    WriteRow(row++, " " + Padded(line.keys, ExtraKeyWidth) + "  " + std::string(line.action));
  if (pageCount == 1) {
    WriteRow(SheetHeight, Padded("", 32) + "<press a key>");
    return;
  }
  std::string footer = "<PgDn: more   PgUp: back   any other key: close>   page " + std::to_string(page + 1) +
                       " of " + std::to_string(pageCount);
  WriteRow(SheetHeight, Padded("", (ScreenColumns - footer.size()) / 2) + footer);
}

}  // namespace

void ShowKeyList(std::span<const ExtraKeyLine> lines) {
  ShowOverScreen([lines] {
    SetForeground(White);
    SetBackground(Blue);
    const size_t pageCount = std::max<size_t>(1, (lines.size() + KeyLinesPerPage - 1) / KeyLinesPerPage);
    size_t page = 0;
    for (;;) {
      DrawKeyListPage(lines, page, pageCount);
      bool extended = false;
      uint8_t key = ReadKeyCode(&extended);
      if (extended && key == scan::PgDn && page + 1 < pageCount) {
        ++page;
      } else if (extended && key == scan::PgUp && pageCount > 1) {
        page = page > 0 ? page - 1 : 0;
      } else {
        return;
      }
    }
  });
}

void ExtraKeysScreen() { ShowKeyList(ExtraKeyLines); }

void AboutBox() {
  ShowOverScreen([] {
    DrawBox(10, 8, 70, 17, HelpPanelLook(SingleLineBox), " ABOUT ");
    SetForeground(White);
    SetBackground(Blue);
    WriteCentred(10, "TINTBOX");
    WriteCentred(11, "v1.00");
    WriteCentred(12, "Released 22 December 2026");
    WriteCentred(14, "A full-screen editor for color character art");
    WritePressAKey();
    WaitForAnyKey();
  });
}

void TipBox() {
  ShowOverScreen([] {
    DrawBox(10, 8, 70, 17, HelpPanelLook(DoubleLineBox), " JUST A TIP ");
    SetForeground(White);
    SetBackground(Blue);
    GotoXY(14, 10);
    WriteString("Just a Tip:");
    GotoXY(18, 12);
    WriteString("If you are a novice user of drawing programs,");
    GotoXY(18, 13);
    WriteString("you may prefer using the menus.  You can get");
    GotoXY(18, 14);
    WriteString("the pull-down menus by preesing [ESC].");
    WritePressAKey();
    WaitForAnyKey();
  });
}

void QuickReferenceSheet() {
  ShowOverScreen([] {
    SetForeground(White);
    SetBackground(Blue);
    GotoXY(1, 1);
    // Each row fills the screen's width, so the console wraps to the next;
    // after row 24 the cursor rests on row 25 without touching it.
    for (const std::string& row : SheetRows()) WriteString(row);
    // An extended key arrives as 0 and then its non-zero scan code.
    while (ReadKey() == 0) {
    }
  });
}

}  // namespace tintbox
