// The menu bar on row 1 and its six pull-downs.
#include <array>
#include <string_view>

#include "console/Console.h"
#include "console/Dialogs.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "editor/Page.h"
#include "ui/Ui.h"

namespace tintbox {

namespace {

constexpr uint8_t Yellow = 14, Lightcyan = 11;
constexpr uint8_t Blue = 1, Cyan = 3, Black = 0, Lightgray = 7, LightBlue = 9, Darkgray = 8;

constexpr uint8_t Attribute(uint8_t fore, uint8_t back) { return static_cast<uint8_t>(back << 4 | fore); }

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

constexpr PullDown Files{" Files ", 3, 3, 12, 6, 4, 5, 11, 13, 3, 8, 8, 4, 12, 4,
                         {{{"LOAD", 0, 1}, {"SAVE", 0, 2}, {"VIEW", 0, 3}, {"EXIT", 0, 4}}}};
constexpr PullDown Options{" Options ", 16, 16, 36, 19, 17, 18, 35, 37, 3, 10, 10, 17, 36, 6,
                           {{{"Character Set", 0, 5},
                             {"Tab Setup", 0, 6},
                             {"Block Functions", 0, 7},
                             {"Shadow Font", 0, 102},
                             {"Little Font", 0, 103},
                             {"Medium Font", 0, 104}}}};
constexpr PullDown Screen{" Screen ", 31, 31, 49, 34, 32, 33, 48, 50, 3, 9, 9, 32, 49, 5,
                          {{{"Clear Page", 0, 8},
                            {"Insert Line", 0, 9},
                            {"Delete Line", 0, 10},
                            {"Insert Column", 1, 11},
                            {"Delete Column", 1, 12}}}};
constexpr PullDown Color{" Color ", 45, 45, 62, 48, 46, 47, 61, 63, 3, 5, 5, 46, 62, 1, {{{"Change Color", -1, 13}}}};
constexpr PullDown Toggles{" Toggles ", 58, 58, 74, 61, 59, 60, 73, 75, 3, 6, 6, 59, 74, 2,
                           {{{"Draw Mode", 0, 14}, {"Insert Mode", 0, 15}}}};
constexpr PullDown Help{" Help ", 73, 68, 78, 71, 69, 70, 77, 79, 3, 6, 6, 69, 79, 2,
                        {{{"Help", 0, 16}, {"About", 0, 17}}}};

uint8_t UpperCase(uint8_t k) { return (k >= 'a' && k <= 'z') ? static_cast<uint8_t>(k - 32) : k; }

// The item whose hot letter is k in either case, 0 when there is none.
int HotItem(const PullDown& menu, uint8_t k) {
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    if (item.hotIndex >= 0 && UpperCase(static_cast<uint8_t>(item.text[item.hotIndex])) == UpperCase(k)) return i + 1;
  }
  return 0;
}

int ItemRow(int item) { return item + 2; }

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

// A shadow cell shows the Page character there, whatever its colours.
void DrawShadowCell(int column, int row) {
  WriteCharAt(column, row, 1, Page(column, row).character, Attribute(Darkgray, Black));
}

void DrawPullDown(const PullDown& menu) {
  SetCursorShape(CursorHidden);
  WriteTextAt(menu.titleColumn, 1, menu.title, Attribute(Yellow, Cyan));
  DrawBox(menu.left, 2, menu.right, 2 + menu.itemCount + 1, Blue, LightBlue, LightBlue, 1, 'F', Blue, Blue, "");
  for (int row = menu.rightShadowTop; row <= menu.rightShadowBottom; ++row) DrawShadowCell(menu.rightShadowColumn, row);
  for (int column = menu.bottomShadowFirst; column <= menu.bottomShadowLast; ++column)
    DrawShadowCell(column, menu.bottomShadowRow);
}

MenuCode EndCode(uint8_t k, MenuCode chosen) {
  switch (k) {
    case 13: return chosen;
    case 27: return MenuEscape;
    case scan::Left: return MenuGoLeft;
    case scan::Right: return MenuGoRight;
    default: return 0xFF;  // not an ending key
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
    uint8_t k = ReadKeyCode(&extended);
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
    if (code != 0xFF) return code;
  }
}

// One item, drawn selected, and no moving: only the four ending keys count.
MenuCode RunSingleItem(const PullDown& menu) {
  DrawPullDown(menu);
  SelectItem(menu, 1);
  SetCursorShape(CursorHidden);
  for (;;) {
    uint8_t k = ReadKeyCode();
    MenuCode code = EndCode(k, menu.items[0].code);
    if (code != 0xFF) return code;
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

bool ClosesBar(MenuCode code) { return code <= 17 || (code >= 102 && code <= 104); }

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
    SetWindow(1, 1, ScreenColumns, ScreenRows);
    RestoreWindowText(before.text);
  } while (!ClosesBar(code));
  // The command runs with the console as the bar left it: whole-screen
  // window, cursor at (1,1), Black on Blue; the key loop's status refresh
  // puts the cursor and colours right afterwards.
  RestoreScreen(before);
  RestoreWindowState(withBar.state);
  withBar.text.clear();
  RunMenuAction(code);
}

}  // namespace tintbox
