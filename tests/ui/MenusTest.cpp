// SPDX-License-Identifier: GPL-2.0-or-later
#include <string_view>

#include "ui/Ui.h"
#include "ui/UiTest.h"

namespace tintbox::testing {
namespace {

class MenusTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    StartEditing();
  }
};

struct MenuLook {
  std::string_view title;
  int titleColumn, left, right, itemCount, markerColumn;
};
constexpr MenuLook FilesLook{" Files ", 3, 3, 12, 4, 4};
constexpr MenuLook OptionsLook{" Options ", 16, 16, 36, 6, 17};
constexpr MenuLook ScreenLook{" Screen ", 31, 31, 49, 5, 32};
constexpr MenuLook ColorLook{" Color ", 45, 45, 62, 1, 46};
constexpr MenuLook TogglesLook{" Toggles ", 58, 58, 74, 2, 59};
constexpr MenuLook HelpLook{" Help ", 73, 68, 78, 2, 69};

// Which pull-down is open, and which of its items is selected (0 if none).
void ExpectOpen(const MenuLook& menu, int selected) {
  SCOPED_TRACE(std::string(menu.title));
  EXPECT_EQ(ScreenText(menu.titleColumn, 1, static_cast<int>(menu.title.size())), menu.title);
  EXPECT_EQ(ScreenAttr(menu.titleColumn, 1), Attr(14, 3));
  EXPECT_EQ(ScreenChar(menu.left, 2), 0xDA);
  EXPECT_EQ(ScreenChar(menu.right, 2 + menu.itemCount + 1), 0xD9);
  for (int item = 1; item <= menu.itemCount; ++item) {
    bool isSelected = item == selected;
    EXPECT_EQ(ScreenChar(menu.markerColumn, item + 2), isSelected ? 0x12 : ' ') << "item " << item;
    EXPECT_EQ(ScreenAttr(menu.markerColumn + 1, item + 2), isSelected ? Attr(0, 3) : Attr(9, 1)) << "item " << item;
  }
}

TEST_F(MenusTest, EscOpensTheBarWithFilesAndItsFirstItem) {
  Run(Keys{Esc});
  EXPECT_EQ(ScreenText(1, 1, 80).substr(3, 5), "Files");
  EXPECT_EQ(ScreenText(59, 1, 7), "Toggles");
  EXPECT_EQ(ScreenText(74, 1, 4), "Help");
  EXPECT_EQ(ScreenAttr(80, 1), Attr(9, 1));
  EXPECT_EQ(ScreenChar(20, 2), 0xDC);
  EXPECT_EQ(ScreenAttr(20, 2), Attr(0, 1));
  ExpectOpen(FilesLook, 1);
  // Items in Yellow with the hot letter in Lightcyan; the selected on Cyan.
  EXPECT_EQ(ScreenText(6, 4, 4), "SAVE");
  EXPECT_EQ(ScreenAttr(6, 4), Attr(11, 1));
  EXPECT_EQ(ScreenAttr(7, 4), Attr(14, 1));
  EXPECT_EQ(ScreenAttr(6, 3), Attr(11, 3));
  EXPECT_EQ(ScreenAttr(7, 3), Attr(14, 3));
  EXPECT_EQ(ScreenAttr(4, 3), Attr(0, 7));
  EXPECT_EQ(Console.screen.cursorShape, CursorHidden);
}

TEST_F(MenusTest, EscClosesWithTheScreenExactlyAsBefore) {
  PaintBusyPage();
  ConsoleSnapshot before = TakeSnapshot();
  Run(Keys{Esc, Right, Right, Down, Left, Esc});
  ExpectSameConsole(before, TakeSnapshot());
  EXPECT_EQ(Page(40, 12).character, before.screen.cells[11 * 80 + 39] & 0xFF);
}

TEST_F(MenusTest, ShadowsShowThePageInDarkgrayOnBlack) {
  PaintBusyPage();
  Run(Keys{Esc});
  for (int row = 3; row <= 8; ++row) {
    EXPECT_EQ(ScreenChar(13, row), Page(13, row).character);
    EXPECT_EQ(ScreenAttr(13, row), Attr(8, 0));
  }
  for (int column = 4; column <= 12; ++column) {
    EXPECT_EQ(ScreenChar(column, 8), Page(column, 8).character);
    EXPECT_EQ(ScreenAttr(column, 8), Attr(8, 0));
  }
  EXPECT_EQ(ScreenAttr(14, 5), Attr(Page(14, 5).fore, Page(14, 5).back)) << "beyond the shadow";
  EXPECT_EQ(ScreenAttr(3, 8), Attr(Page(3, 8).fore, Page(3, 8).back));
}

struct NavigationCase {
  const char* name;
  Keys keys;
  const MenuLook* open;
  int selected;
};

TEST_F(MenusTest, NavigationBetweenAndWithinPullDowns) {
  const NavigationCase cases[] = {
      {"Left from Files opens Help", Keys{Esc, Left}, &HelpLook, 1},
      {"Right from Help opens Files", Keys{Esc, Left, Right}, &FilesLook, 1},
      {"Right goes along the bar", Keys{Esc, Right}, &OptionsLook, 1},
      {"each pull-down opens on its first item", Keys{Esc, Down, Right, Left}, &FilesLook, 1},
      {"Up on the first selects the last", Keys{Esc, Up}, &FilesLook, 4},
      {"Down on the last selects the first", Keys{Esc, Up, Down}, &FilesLook, 1},
      {"hot letter selects without choosing", Keys{Esc, Ch('v')}, &FilesLook, 3},
      {"hot letter in capitals", Keys{Esc, Ch('E')}, &FilesLook, 4},
      {"Del is the scan code of S: SAVE", Keys{Esc, Del}, &FilesLook, 2},
      {"Del in Options: Shadow Font", Keys{Esc, Right, Del}, &OptionsLook, 4},
      {"lower-case m selects Medium Font", Keys{Esc, Right, Ch('m')}, &OptionsLook, 6},
      {"capital M in Options moves on to Screen", Keys{Esc, Right, Ch('M')}, &ScreenLook, 1},
      {"capital K acts as Left", Keys{Esc, Right, Ch('K')}, &FilesLook, 1},
      {"second letter of Insert Column", Keys{Esc, Right, Right, Ch('n')}, &ScreenLook, 4},
      {"second letter of Delete Column", Keys{Esc, Right, Right, Ch('E')}, &ScreenLook, 5},
      {"PgUp is I: Insert Line", Keys{Esc, Right, Right, PgUp}, &ScreenLook, 2},
      {"PgUp in Toggles: Insert Mode", Keys{Esc, Left, Left, PgUp}, &TogglesLook, 2},
      {"capital H in Help moves up", Keys{Esc, Left, Ch('H')}, &HelpLook, 2},
      {"lower-case h selects Help", Keys{Esc, Left, Down, Ch('h')}, &HelpLook, 1},
      {"F7 is A: About", Keys{Esc, Left, F(7)}, &HelpLook, 2},
      {"Color ignores C, Up and Down", Keys{Esc, Right, Right, Right, Ch('C'), Up, Down, Ch('c')}, &ColorLook, 1},
      {"capital M in Color moves on", Keys{Esc, Right, Right, Right, Ch('M')}, &TogglesLook, 1},
      {"keys that mean nothing are ignored", Keys{Esc, Ch('q'), Ch('P'), Home, F(1)}, &FilesLook, 1},
  };
  for (const NavigationCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Run(c.keys);
    ExpectOpen(*c.open, c.selected);
  }
}

TEST_F(MenusTest, ColorShowsItsItemSelectedWithoutAHotLetter) {
  Run(Keys{Esc, Right, Right, Right});
  EXPECT_EQ(ScreenText(48, 3, 12), "Change Color");
  EXPECT_EQ(ScreenAttr(48, 3), Attr(14, 3));
  EXPECT_EQ(ScreenChar(63, 3), Page(63, 3).character);
  EXPECT_EQ(ScreenAttr(63, 5), Attr(8, 0));
}

bool ScreenShows(std::string_view text) {
  for (int row = 1; row <= 25; ++row)
    if (ScreenText(1, row, 80).find(text) != std::string::npos) return true;
  return false;
}

// Every item that opens a dialog, a prompt or a screen shows it once the bar is gone.
TEST_F(MenusTest, ChosenCommandsRun) {
  struct CommandCase {
    const char* name;
    Keys keys;
    std::string_view shown;
  };
  const CommandCase cases[] = {
      {"Files LOAD", Keys{Ch('l'), Enter}, "Loading a file:"},
      {"Files SAVE, chosen with Del", Keys{Del, Enter}, "Saving your new file:"},
      {"Files VIEW", Keys{Ch('v'), Enter}, "How to view a file:"},
      {"Files EXIT", Keys{Ch('e'), Enter}, " EXIT TO DOS "},
      {"Options Character Set", Keys{Right, Enter}, " Select Function Key Character Set "},
      {"Options Tab Setup", Keys{Right, Ch('T'), Enter}, " Tab Setup "},
      {"Options Block Functions", Keys{Right, Ch('b'), Enter}, "Move cursor to the upper left block"},
      {"Options Shadow Font", Keys{Right, Ch('s'), Enter}, "Press an alphabetic key in shadow font"},
      {"Options Little Font", Keys{Right, Ch('L'), Enter}, "Press an alphabetic key in little font"},
      {"Options Medium Font", Keys{Right, Up, Enter}, "Press an alphabetic key in medium font"},
      {"Screen Clear Page", Keys{Right, Right, Enter}, " Do you want to clear this page: "},
      {"Color Change Color", Keys{Left, Left, Left, Enter}, " Select Current Colors "},
      {"Help Help", Keys{Left, Enter}, "TINTBOX v1.00 - Quick Reference Command Sheet"},
      {"Help About", Keys{Left, Ch('a'), Enter}, " ABOUT "},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Run(Keys{Esc, c.keys});
    EXPECT_TRUE(ScreenShows(c.shown));
    EXPECT_FALSE(ScreenShows("Options        Screen")) << "the bar is gone";
  }
}

TEST_F(MenusTest, ScreenItemsMoveLinesAndColumns) {
  struct EditCase {
    const char* name;
    Keys item;
    int markColumn, markRow;  // where the mark is put before
    int column, row;          // where it is after
  };
  const EditCase cases[] = {
      {"Insert Line", Keys{Ch('i'), Enter}, 40, 12, 40, 13},
      {"Delete Line", Keys{Ch('d'), Enter}, 40, 13, 40, 12},
      {"Insert Column", Keys{Ch('n'), Enter}, 40, 12, 41, 12},
      {"Delete Column", Keys{Ch('e'), Enter}, 41, 12, 40, 12},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetCell(static_cast<uint8_t>(c.markColumn), static_cast<uint8_t>(c.markRow), 12, 1, 'Q');
    DrawCell(c.markColumn, c.markRow);
    Run(Keys{Esc, Right, Right, c.item});
    EXPECT_EQ(Page(c.column, c.row).character, 'Q');
    EXPECT_EQ(ScreenChar(c.column, c.row), 'Q');
    EXPECT_EQ(Page(c.markColumn, c.markRow).character, ' ');
  }
}

TEST_F(MenusTest, DrawModeItemStartsDrawingAndFromTheDrawLoopStopsIt) {
  Run(Keys{Esc, Left, Left, Enter, Right});
  EXPECT_TRUE(EditorState.drawMode);
  EXPECT_EQ(Page(40, 12).character, 0xC4) << "Right draws in the draw-mode loop";

  SetUp();
  // One run: on in the main loop, off from the menu opened inside the draw loop.
  Run(Keys{Esc, Left, Left, Enter, Right, Esc, Left, Left, Ch('d'), Enter, Right});
  EXPECT_FALSE(EditorState.drawMode);
  EXPECT_EQ(Page(40, 12).character, 0xC4);
  EXPECT_EQ(EditorState.cursorColumn, 41);
  EXPECT_EQ(Page(41, 12).character, ' ') << "back in the main loop Right only moves";
  bool flashedOff = false;
  for (const Frame& f : device.frames) flashedOff |= FrameText(f.screen, 64, 1, 13) == " DRAWING OFF ";
  EXPECT_TRUE(flashedOff);
}

TEST_F(MenusTest, ExitChosenFromTheMenuEndsTheProgram) {
  EXPECT_THROW(Run(Keys{Esc, Up, Enter, Enter}), ProgramEnded);
}

TEST_F(MenusTest, InsertModeItemTogglesInsertMode) {
  ASSERT_TRUE(EditorState.insertMode);
  Run(Keys{Esc, Left, Left, Down, Enter});
  EXPECT_FALSE(EditorState.insertMode);
  EXPECT_EQ(Console.screen.cursorShape, CursorOverwrite);
  bool flashed = false;
  for (const Frame& f : device.frames) flashed |= FrameText(f.screen, 65, 1, 12) == " INSERT OFF ";
  EXPECT_TRUE(flashed);
  Run(Keys{Esc, Left, Left, Ch('i'), Enter});
  EXPECT_TRUE(EditorState.insertMode);
}

TEST_F(MenusTest, CommandSeesTheScreenAsBeforeEsc) {
  PaintBusyPage();
  ConsoleSnapshot before = TakeSnapshot();
  // The about box over the restored screen puts it back exactly too.
  Run(Keys{Esc, Left, Ch('A'), Enter, Ch('x')});
  ExpectSameConsole(before, TakeSnapshot());
  EXPECT_EQ(device.KeysLeft(), 0u);
}

TEST_F(MenusTest, AltQAndAltHReachTheirScreensFromTheMainLoop) {
  Run(Keys{Alt('Q')});
  EXPECT_EQ(ScreenText(36, 8, 7), " ABOUT ");
  SetUp();
  StartEditing();
  Run(Keys{Alt('H')});
  EXPECT_EQ(ScreenText(19, 3, 7), "TINTBOX");
}

}  // namespace
}  // namespace tintbox::testing
