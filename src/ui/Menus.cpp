// SPDX-License-Identifier: GPL-2.0-or-later
// The menu bar on row 1 and its six pull-downs.
#include <array>
#include <string_view>

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "editor/PageView.h"
#include "ui/Ui.h"

namespace tintbox {

namespace {

struct MenuItem {
  std::string_view text;
  int hotIndex;  // position of the hot letter in the text; -1 for none
  MenuCode code;
};

struct PullDown {
  std::string_view title;
  int titleColumn;
  int left, right;  // the box spans rows 2..2 + items + 1
  int itemColumn, markerColumn, barFirst, barLast;
  int rightShadowColumn, rightShadowTop, rightShadowBottom;
  int bottomShadowRow, bottomShadowFirst, bottomShadowLast;
  int itemCount;
  std::array<MenuItem, 6> items;
};

constexpr PullDown Files{.title = " Files ",
                         .titleColumn = 3,
                         .left = 3,
                         .right = 12,
                         .itemColumn = 6,
                         .markerColumn = 4,
                         .barFirst = 5,
                         .barLast = 11,
                         .rightShadowColumn = 13,
                         .rightShadowTop = 3,
                         .rightShadowBottom = 8,
                         .bottomShadowRow = 8,
                         .bottomShadowFirst = 4,
                         .bottomShadowLast = 12,
                         .itemCount = 4,
                         .items = {{{.text = "LOAD", .hotIndex = 0, .code = MenuLoad},
                                    {.text = "SAVE", .hotIndex = 0, .code = MenuSave},
                                    {.text = "VIEW", .hotIndex = 0, .code = MenuView},
                                    {.text = "EXIT", .hotIndex = 0, .code = MenuExit}}}};
constexpr PullDown Options{.title = " Options ",
                           .titleColumn = 16,
                           .left = 16,
                           .right = 36,
                           .itemColumn = 19,
                           .markerColumn = 17,
                           .barFirst = 18,
                           .barLast = 35,
                           .rightShadowColumn = 37,
                           .rightShadowTop = 3,
                           .rightShadowBottom = 10,
                           .bottomShadowRow = 10,
                           .bottomShadowFirst = 17,
                           .bottomShadowLast = 36,
                           .itemCount = 6,
                           .items = {{{.text = "Character Set", .hotIndex = 0, .code = MenuCharacterSet},
                                      {.text = "Tab Setup", .hotIndex = 0, .code = MenuTabSetup},
                                      {.text = "Block Functions", .hotIndex = 0, .code = MenuBlockFunctions},
                                      {.text = "Shadow Font", .hotIndex = 0, .code = MenuShadowFont},
                                      {.text = "Little Font", .hotIndex = 0, .code = MenuLittleFont},
                                      {.text = "Medium Font", .hotIndex = 0, .code = MenuMediumFont}}}};
constexpr PullDown Screen{.title = " Screen ",
                          .titleColumn = 31,
                          .left = 31,
                          .right = 49,
                          .itemColumn = 34,
                          .markerColumn = 32,
                          .barFirst = 33,
                          .barLast = 48,
                          .rightShadowColumn = 50,
                          .rightShadowTop = 3,
                          .rightShadowBottom = 9,
                          .bottomShadowRow = 9,
                          .bottomShadowFirst = 32,
                          .bottomShadowLast = 49,
                          .itemCount = 5,
                          .items = {{{.text = "Clear Page", .hotIndex = 0, .code = MenuClearPage},
                                     {.text = "Insert Line", .hotIndex = 0, .code = MenuInsertLine},
                                     {.text = "Delete Line", .hotIndex = 0, .code = MenuDeleteLine},
                                     {.text = "Insert Column", .hotIndex = 1, .code = MenuInsertColumn},
                                     {.text = "Delete Column", .hotIndex = 1, .code = MenuDeleteColumn}}}};
constexpr PullDown Color{.title = " Color ",
                         .titleColumn = 45,
                         .left = 45,
                         .right = 62,
                         .itemColumn = 48,
                         .markerColumn = 46,
                         .barFirst = 47,
                         .barLast = 61,
                         .rightShadowColumn = 63,
                         .rightShadowTop = 3,
                         .rightShadowBottom = 5,
                         .bottomShadowRow = 5,
                         .bottomShadowFirst = 46,
                         .bottomShadowLast = 62,
                         .itemCount = 1,
                         .items = {{{.text = "Change Color", .hotIndex = -1, .code = MenuChangeColor}}}};
constexpr PullDown Toggles{.title = " Toggles ",
                           .titleColumn = 58,
                           .left = 58,
                           .right = 74,
                           .itemColumn = 61,
                           .markerColumn = 59,
                           .barFirst = 60,
                           .barLast = 73,
                           .rightShadowColumn = 75,
                           .rightShadowTop = 3,
                           .rightShadowBottom = 6,
                           .bottomShadowRow = 6,
                           .bottomShadowFirst = 59,
                           .bottomShadowLast = 74,
                           .itemCount = 2,
                           .items = {{{.text = "Draw Mode", .hotIndex = 0, .code = MenuDrawMode},
                                      {.text = "Insert Mode", .hotIndex = 0, .code = MenuInsertMode}}}};
constexpr PullDown Help{.title = " Help ",
                        .titleColumn = 73,
                        .left = 68,
                        .right = 78,
                        .itemColumn = 71,
                        .markerColumn = 69,
                        .barFirst = 70,
                        .barLast = 77,
                        .rightShadowColumn = 79,
                        .rightShadowTop = 3,
                        .rightShadowBottom = 6,
                        .bottomShadowRow = 6,
                        .bottomShadowFirst = 69,
                        .bottomShadowLast = 79,
                        .itemCount = 2,
                        .items = {{{.text = "Help", .hotIndex = 0, .code = MenuHelp},
                                   {.text = "About", .hotIndex = 0, .code = MenuAbout}}}};


// The item whose hot letter is k in either case, 0 when there is none.
int HotItem(const PullDown& menu, uint8_t k) {
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    if (item.hotIndex >= 0 && UpperCase(static_cast<uint8_t>(item.text[item.hotIndex])) == UpperCase(k)) return i + 1;
  }
  return 0;
}

int ItemRow(int item) { return item + 2; }
// The box spans rows 2 to this: a frame row above and below the items.
int BoxBottom(const PullDown& menu) { return ItemRow(menu.itemCount) + 1; }

void WriteItem(const PullDown& menu, int item, uint8_t back) {
  const MenuItem& it = menu.items[item - 1];
  WriteTextAt(menu.itemColumn, ItemRow(item), it.text, Attribute(Yellow, back));
  if (it.hotIndex >= 0)
    WriteTextAt(menu.itemColumn + it.hotIndex, ItemRow(item), it.text.substr(it.hotIndex, 1),
                Attribute(Lightcyan, back));
}

void SelectItem(const PullDown& menu, int item) {
  WriteCharAt(menu.markerColumn, ItemRow(item), 1, 0x12, Attribute(Black, Lightgray));
  // The bar keeps the marker's Black and changes only the background.
  WriteCharAt(menu.barFirst, ItemRow(item), menu.barLast - menu.barFirst + 1, ' ', Attribute(Black, Cyan));
  WriteItem(menu, item, Cyan);
}

void UnselectItem(const PullDown& menu, int item) {
  WriteCharAt(menu.markerColumn, ItemRow(item), menu.barLast - menu.markerColumn + 1, ' ', Attribute(LightBlue, Blue));
  WriteItem(menu, item, Blue);
}

// A shadow cell shows the Page character there, whatever its colours (past
// a narrow page's edge, what shows no page).
void DrawShadowCell(int column, int row) {
  const uint8_t character = column <= ViewedColumns() ? Page(column, row).character : OutsideGlyph;
  WriteCharAt(column, row, 1, character, Attribute(Darkgray, Black));
}

void DrawPullDown(const PullDown& menu) {
  SetCursorShape(CursorHidden);
  WriteTextAt(menu.titleColumn, 1, menu.title, Attribute(Yellow, Cyan));
  DrawBox(menu.left, 2, menu.right, BoxBottom(menu), MenuLook, "");
  for (int row = menu.rightShadowTop; row <= menu.rightShadowBottom; ++row) DrawShadowCell(menu.rightShadowColumn, row);
  for (int column = menu.bottomShadowFirst; column <= menu.bottomShadowLast; ++column)
    DrawShadowCell(column, menu.bottomShadowRow);
}

constexpr std::array<const PullDown*, MenuCount> PullDowns = {&Files, &Options, &Screen, &Color, &Toggles, &Help};

constexpr MenuCode NoCode = 0xFF;  // the pull-down goes on

// A press read by the pull-down's loop: on an item, that item's code (it is
// selected first, so that it shows what runs); on another menu's title, that
// menu; inside the box, nothing; anywhere else the menu closes, as ESC closes it.
MenuCode ClickCode(const PullDown& menu, int& selected) {
  const MouseEvent& click = Console.mouse;
  if (click.action != MouseAction::Press) return NoCode;
  ForgetMousePress();
  const int column = click.column, row = click.row;
  if (row == 1) {
    for (int i = 0; i < MenuCount; ++i) {
      const PullDown& other = *PullDowns[i];
      if (column >= other.titleColumn && column < other.titleColumn + static_cast<int>(other.title.size()))
        return &other == &menu ? NoCode : MenuGoTo(i + 1);
    }
  }
  if (OnScreen(click) && column >= menu.left && column <= menu.right && row >= 2 && row <= BoxBottom(menu)) {
    const int item = row - ItemRow(0);
    if (column == menu.left || column == menu.right || item < 1 || item > menu.itemCount) return NoCode;
    if (item != selected) {
      UnselectItem(menu, selected);
      selected = item;
      SelectItem(menu, selected);
    }
    return menu.items[selected - 1].code;
  }
  return MenuEscape;
}

MenuCode EndCode(uint8_t k, MenuCode chosen) {
  switch (k) {
    case 13: return chosen;
    case 27: return MenuEscape;
    case scan::Left: return MenuGoLeft;
    case scan::Right: return MenuGoRight;
    default: return NoCode;  // not an ending key
  }
}

// Scan codes and characters share one variable here, so an extended key whose
// scan code is a hot letter selects that item (Del is 'S'), and capital K, M
// and H act as Left, Right and Up.
MenuCode RunPullDown(const PullDown& menu) {
  DrawPullDown(menu);
  for (int i = 1; i <= menu.itemCount; ++i) WriteItem(menu, i, Blue);
  int selected = 1;
  SelectItem(menu, selected);
  SetCursorShape(CursorHidden);
  for (;;) {
    bool extended = false;
    uint8_t k = ReadKeyCodeOrMouse(&extended);
    if (MouseRead()) {
      MenuCode code = ClickCode(menu, selected);
      if (code != NoCode) return code;
      continue;
    }
    if (extended || HotItem(menu, k) != 0) {
      if (HotItem(menu, k) != 0 || k == scan::Up || k == scan::Down) {
        UnselectItem(menu, selected);
        if (k == scan::Up) {
          selected = selected == 1 ? menu.itemCount : selected - 1;
        } else if (k == scan::Down) {
          selected = selected == menu.itemCount ? 1 : selected + 1;
        } else {
          selected = HotItem(menu, k);
        }
        SelectItem(menu, selected);
      }
    }
    MenuCode code = EndCode(k, menu.items[selected - 1].code);
    if (code != NoCode) return code;
  }
}

// One item, drawn selected, and no moving: only the four ending keys count.
MenuCode RunSingleItem(const PullDown& menu) {
  DrawPullDown(menu);
  SelectItem(menu, 1);
  SetCursorShape(CursorHidden);
  int selected = 1;
  for (;;) {
    uint8_t k = ReadKeyCodeOrMouse();
    MenuCode code = MouseRead() ? ClickCode(menu, selected) : EndCode(k, menu.items[0].code);
    if (code != NoCode) return code;
  }
}

constexpr std::array<std::string_view, 6> BarTitles = {"Files", "Options", "Screen", "Color", "Toggles", "Help"};
constexpr std::array<int, 6> BarColumns = {4, 17, 32, 46, 59, 74};

void DrawMenuBar() {
  SetForeground(LightBlue);
  SetBackground(Blue);
  GotoXY(1, 1);
  ClearToEndOfLine();
  SetForeground(Yellow);
  for (size_t i = 0; i < BarTitles.size(); ++i) {
    GotoXY(BarColumns[i], 1);
    WriteString(BarTitles[i]);
  }
  SetForeground(Black);
  SetBackground(Blue);
  GotoXY(1, 2);
  for (int i = 0; i < ScreenColumns; ++i) WriteChar(0xDC);
  GotoXY(1, 1);
}

MenuCode RunMenu(int number) {
  switch (number) {
    case 1: return FilesMenu();
    case 2: return OptionsMenu();
    case 3: return ScreenMenu();
    case 4: return ColorMenu();
    case 5: return TogglesMenu();
    default: return HelpMenu();
  }
}

}  // namespace

MenuCode FilesMenu() { return RunPullDown(Files); }
MenuCode OptionsMenu() { return RunPullDown(Options); }
MenuCode ScreenMenu() { return RunPullDown(Screen); }
MenuCode ColorMenu() { return RunSingleItem(Color); }
MenuCode TogglesMenu() { return RunPullDown(Toggles); }
MenuCode HelpMenu() { return RunPullDown(Help); }

void MenuBar() {
  // S0 is the screen before the bar, S1 the screen with the bar alone.
  PopUp before, withBar;
  SaveScreen(before);
  int current = 1;
  DrawMenuBar();
  SaveScreen(withBar);
  MenuCode code;
  do {
    RestoreWindowText(withBar.text);
    code = RunMenu(current);
    if (code == MenuGoLeft) current = current == 1 ? 6 : current - 1;
    if (code == MenuGoRight) current = current == 6 ? 1 : current + 1;
    if (IsMenuGoTo(code)) current = code - MenuGoToFirst + 1;
    SetWindow(1, 1, ScreenColumns, ScreenRows);
    RestoreWindowText(before.text);
  } while (!MenuClosesBar(code));
  // The command runs with the console as the bar left it: whole-screen
  // window, cursor at (1,1), Black on Blue; the key loop's status refresh
  // puts the cursor and colours right afterwards.
  RestoreScreen(before);
  RestoreWindowState(withBar.state);
  withBar.text.clear();
  RunMenuAction(code);
}

}  // namespace tintbox
