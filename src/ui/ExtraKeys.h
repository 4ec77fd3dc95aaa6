// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys TINTBOX has beyond its menus and its quick-reference sheet, as
// Alt-K lists them. Whoever adds such a key adds its line here: the screen
// pages through the list by itself.
#include <array>
#include <string_view>

namespace tintbox {

struct ExtraKeyLine {
  std::string_view keys;    // as the user presses them
  std::string_view action;  // what they do, in one line
};

// Widths of the screen's two columns.
constexpr size_t ExtraKeyWidth = 19, ExtraKeyActionWidth = 58;

inline constexpr auto ExtraKeyLines = std::to_array<ExtraKeyLine>({
    {"Alt-U", "Undo the last change to the page"},
    {"Alt-R", "Redo the last change undone"},
    {"Alt-O", "Open a file: ANSI, binary text, XBin or heart code"},
    {"Ctrl-Up, Alt-Up", "Move the view one page row up"},
    {"Ctrl-Down, Alt-Down", "Move the view one page row down (past the end: grow)"},
    {"Alt-PgUp", "Move the view 23 rows up"},
    {"Alt-PgDn", "Move the view 23 rows down (past the end: grow)"},
    {"Ctrl-End, Alt-End", "Go to the last used row of the page"},
    {"Alt-Left, Alt-Right", "Move the view one page column left/right (or Alt-, Alt-.)"},
    {"F11, F12", "Move the view 79 columns left/right (or Shift-F11, -F12)"},
    {"Alt-Home, Ctrl-F11", "Show the page from its first column"},
    {"Alt-W", "The canvas size: the page's width and height"},
    {"Alt-E", "The SAUCE record: title, author, group, font, comments"},
    {"Alt-G", "Type in a TheDraw font: choose one, then type (Esc ends)"},
    {"Alt-P", "Any colour: 16 foregrounds on 16 backgrounds"},
    {"  r g b / R G B", "In Alt-P: raise / lower a channel of the chosen colour"},
    {"  Tab, V", "In Alt-P: Tab: the background's colour; V: VGA's colour"},
    {"Alt-K", "This list of keys"},
    {"Alt-J", "In a joint: the chat; Enter sends a line, Esc leaves it"},
    {"Alt-N", "In a joint: who is there, on the status line; on and off"},
    {"Alt-Enter", "In the window: full screen on and off"},
    {"Mouse click", "Cursor to the cell; in menus and dialogs: choose"},
    {"Mouse drag", "Mark a block (its commands on release); draw mode: draw"},
    {"Mouse wheel", "Move a tall page's view 3 rows a notch; Shift: 3 columns"},
});

constexpr bool ExtraKeyLinesFit() {
  for (const ExtraKeyLine& line : ExtraKeyLines)
    if (line.keys.size() > ExtraKeyWidth || line.action.size() > ExtraKeyActionWidth) return false;
  return true;
}
static_assert(ExtraKeyLinesFit(), "a line of the Alt-K list is wider than its column");

}  // namespace tintbox
