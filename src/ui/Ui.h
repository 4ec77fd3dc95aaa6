// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Menus, help screens and the start-up title.
#include <array>
#include <cstdint>
#include <span>

namespace tintbox {

// Read-only screens over the editing screen; each waits for a key and puts
// the screen back exactly as it was.
void AboutBox();
void QuickReferenceSheet();
void TipBox();
// Alt-K: the keys past the menus and the quick-reference sheet, a page of
// them at a time (PgDn and PgUp turn the pages; any other key closes).
void ExtraKeysScreen();
struct ExtraKeyLine;
void ShowKeyList(std::span<const ExtraKeyLine> lines);

// The animated title played once before the editing screen is drawn.
void StartupSequence();

// The logo: 8 rows of 82 block characters, shown on screen rows 2..9.
constexpr int LogoRowCount = 8;
constexpr int LogoWidth = 82;
using LogoRow = std::array<uint8_t, LogoWidth>;
extern const std::array<LogoRow, LogoRowCount> LogoRows;

// Copies the constant logo into the rows the animation draws from.
void LoadLogo();
// One sweep of the logo: direction 'L' or 'R', palette 'L' (Lightblue then
// Blue) or 'P' (Lightblue only).
void AnimateLogo(char direction, char palette);
// Blanks rows top..bottom from the centre column outward, one column each way per step.
void WipeFromCentre(int centre, int top, int bottom, int leftReach, int rightReach, uint8_t back, uint8_t fore,
                    uint8_t character);

// What a pull-down returns: 0 for ESC, 100 and 101 to move to the menu on the
// left or right, otherwise the code of the chosen item.
using MenuCode = uint8_t;
constexpr MenuCode MenuEscape = 0;
constexpr MenuCode MenuLoad = 1, MenuSave = 2, MenuView = 3, MenuExit = 4;
constexpr MenuCode MenuCharacterSet = 5, MenuTabSetup = 6, MenuBlockFunctions = 7;
constexpr MenuCode MenuShadowFont = 102, MenuLittleFont = 103, MenuMediumFont = 104;
constexpr MenuCode MenuClearPage = 8, MenuInsertLine = 9, MenuDeleteLine = 10, MenuInsertColumn = 11,
                   MenuDeleteColumn = 12;
constexpr MenuCode MenuChangeColor = 13;
constexpr MenuCode MenuDrawMode = 14, MenuInsertMode = 15;
constexpr MenuCode MenuHelp = 16, MenuAbout = 17;
constexpr MenuCode MenuGoLeft = 100;
constexpr MenuCode MenuGoRight = 101;
// A click on another menu's title on the bar: that menu, 1..6.
constexpr MenuCode MenuGoToFirst = 110;
constexpr int MenuCount = 6;
constexpr MenuCode MenuGoTo(int menu) { return static_cast<MenuCode>(MenuGoToFirst + menu - 1); }
constexpr bool IsMenuGoTo(MenuCode code) { return code >= MenuGoToFirst && code < MenuGoToFirst + MenuCount; }
// The codes that close the bar: every item's and ESC's, not the moves.
constexpr bool MenuClosesBar(MenuCode code) {
  return code <= MenuAbout || (code >= MenuShadowFont && code <= MenuMediumFont);
}

// Esc: the menu bar on row 1 with its six pull-downs; runs the chosen command.
void MenuBar();
MenuCode FilesMenu();
MenuCode OptionsMenu();
MenuCode ScreenMenu();
MenuCode ColorMenu();
MenuCode TogglesMenu();
MenuCode HelpMenu();
// Runs the command of a menu code (nothing for ESC).
void RunMenuAction(MenuCode code);

// Esc, Alt-Q, Alt-H and Alt-K in the key table.
void BindUiKeys();

}  // namespace tintbox
