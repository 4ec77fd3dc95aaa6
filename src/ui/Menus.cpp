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
  std::string_view title;         // on the bar, with a space either side
  int left, right;                // the box's columns
  std::array<MenuItem, 6> items;  // those with text
  int titleColumn = 0;            // 0: the title starts over the box's left corner
};

constexpr PullDown Files{.title = " Files ",
                         .left = 3,
                         .right = 12,
                         .items = {{{.text = "LOAD", .hotIndex = 0, .code = MenuLoad},
                                    {.text = "SAVE", .hotIndex = 0, .code = MenuSave},
                                    {.text = "VIEW", .hotIndex = 0, .code = MenuView},
                                    {.text = "EXIT", .hotIndex = 0, .code = MenuExit}}}};
constexpr PullDown Options{.title = " Options ",
                           .left = 16,
                           .right = 36,
                           .items = {{{.text = "Character Set", .hotIndex = 0, .code = MenuCharacterSet},
                                      {.text = "Tab Setup", .hotIndex = 0, .code = MenuTabSetup},
                                      {.text = "Block Functions", .hotIndex = 0, .code = MenuBlockFunctions},
                                      {.text = "Shadow Font", .hotIndex = 0, .code = MenuShadowFont},
                                      {.text = "Little Font", .hotIndex = 0, .code = MenuLittleFont},
                                      {.text = "Medium Font", .hotIndex = 0, .code = MenuMediumFont}}}};
constexpr PullDown Screen{.title = " Screen ",
                          .left = 31,
                          .right = 49,
                          .items = {{{.text = "Clear Page", .hotIndex = 0, .code = MenuClearPage},
                                     {.text = "Insert Line", .hotIndex = 0, .code = MenuInsertLine},
                                     {.text = "Delete Line", .hotIndex = 0, .code = MenuDeleteLine},
                                     {.text = "Insert Column", .hotIndex = 1, .code = MenuInsertColumn},
                                     {.text = "Delete Column", .hotIndex = 1, .code = MenuDeleteColumn}}}};
// The one item has no hot letter: the menu takes only the ending keys.
constexpr PullDown Color{.title = " Color ",
                         .left = 45,
                         .right = 62,
                         .items = {{{.text = "Change Color", .hotIndex = -1, .code = MenuChangeColor}}}};
constexpr PullDown Toggles{.title = " Toggles ",
                           .left = 58,
                           .right = 74,
                           .items = {{{.text = "Draw Mode", .hotIndex = 0, .code = MenuDrawMode},
                                      {.text = "Insert Mode", .hotIndex = 0, .code = MenuInsertMode}}}};
// The last title stands right of its box's corner: the box keeps clear of
// the screen's last column.
constexpr PullDown Help{.title = " Help ",
                        .left = 68,
                        .right = 78,
                        .items = {{{.text = "Help", .hotIndex = 0, .code = MenuHelp},
                                   {.text = "About", .hotIndex = 0, .code = MenuAbout}}},
                        .titleColumn = 73};

// Where the parts of a pull-down go, from its box's columns and its items:
// the items three columns in, the selection's marker and bar inside the
// frame, and a shadow one column right of the box and one row below it.
constexpr int ItemCount(const PullDown& menu) {
  int count = 0;
  for (const MenuItem& item : menu.items) count += item.text.empty() ? 0 : 1;
  return count;
}
constexpr int TitleColumn(const PullDown& menu) { return menu.titleColumn != 0 ? menu.titleColumn : menu.left; }
constexpr int ItemColumn(const PullDown& menu) { return menu.left + 3; }
constexpr int MarkerColumn(const PullDown& menu) { return menu.left + 1; }
constexpr int BarFirst(const PullDown& menu) { return menu.left + 2; }
constexpr int BarLast(const PullDown& menu) { return menu.right - 1; }
constexpr int BoxTop = 2;  // the row under the bar
constexpr int ItemRow(int item) { return BoxTop + item; }
// The box spans rows BoxTop to this: a frame row above and below the items.
constexpr int BoxBottom(const PullDown& menu) { return ItemRow(ItemCount(menu)) + 1; }
constexpr int ShadowRow(const PullDown& menu) { return BoxBottom(menu) + 1; }
constexpr int ShadowColumn(const PullDown& menu) { return menu.right + 1; }

// The item whose hot letter is k in either case, 0 when there is none.
int HotItem(const PullDown& menu, uint8_t k) {
  for (int i = 0; i < ItemCount(menu); ++i) {
    const MenuItem& item = menu.items[i];
    if (item.hotIndex >= 0 && UpperCase(static_cast<uint8_t>(item.text[item.hotIndex])) == UpperCase(k)) return i + 1;
  }
  return 0;
}

void WriteItem(const PullDown& menu, int item, uint8_t back) {
  const MenuItem& it = menu.items[item - 1];
  WriteTextAt(ItemColumn(menu), ItemRow(item), it.text, Attribute(Yellow, back));
  if (it.hotIndex >= 0)
    WriteTextAt(ItemColumn(menu) + it.hotIndex, ItemRow(item), it.text.substr(it.hotIndex, 1),
                Attribute(Lightcyan, back));
}

void SelectItem(const PullDown& menu, int item) {
  WriteCharAt(MarkerColumn(menu), ItemRow(item), 1, 0x12, Attribute(Black, Lightgray));
  // The bar keeps the marker's Black and changes only the background.
  WriteCharAt(BarFirst(menu), ItemRow(item), BarLast(menu) - BarFirst(menu) + 1, ' ', Attribute(Black, Cyan));
  WriteItem(menu, item, Cyan);
}

void UnselectItem(const PullDown& menu, int item) {
  WriteCharAt(MarkerColumn(menu), ItemRow(item), BarLast(menu) - MarkerColumn(menu) + 1, ' ', Attribute(Lightblue, Blue));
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
  WriteTextAt(TitleColumn(menu), 1, menu.title, Attribute(Yellow, Cyan));
  DrawBox(menu.left, BoxTop, menu.right, BoxBottom(menu), MenuLook, "");
  for (int row = ItemRow(1); row <= ShadowRow(menu); ++row) DrawShadowCell(ShadowColumn(menu), row);
  for (int column = menu.left + 1; column <= menu.right; ++column) DrawShadowCell(column, ShadowRow(menu));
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
      if (column >= TitleColumn(other) && column < TitleColumn(other) + static_cast<int>(other.title.size()))
        return &other == &menu ? NoCode : MenuGoTo(i + 1);
    }
  }
  if (OnScreen(click) && column >= menu.left && column <= menu.right && row >= BoxTop && row <= BoxBottom(menu)) {
    const int item = row - ItemRow(0);
    if (column == menu.left || column == menu.right || item < 1 || item > ItemCount(menu)) return NoCode;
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
  for (int i = 1; i <= ItemCount(menu); ++i) WriteItem(menu, i, Blue);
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
          selected = selected == 1 ? ItemCount(menu) : selected - 1;
        } else if (k == scan::Down) {
          selected = selected == ItemCount(menu) ? 1 : selected + 1;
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


void DrawMenuBar() {
  SetForeground(Lightblue);
  SetBackground(Blue);
  GotoXY(1, 1);
  ClearToEndOfLine();
  SetForeground(Yellow);
  for (const PullDown* menu : PullDowns) {  // each title without its spaces
    GotoXY(TitleColumn(*menu) + 1, 1);
    WriteString(menu->title.substr(1, menu->title.size() - 2));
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
    if (code == MenuGoLeft) current = current == 1 ? MenuCount : current - 1;
    if (code == MenuGoRight) current = current == MenuCount ? 1 : current + 1;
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
