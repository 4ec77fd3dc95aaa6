// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>
#include <string_view>
#include <vector>

#include "ui/ExtraKeys.h"
#include "ui/Ui.h"
#include "ui/UiTest.h"

namespace tintbox::testing {
namespace {

class HelpScreensTest : public UiTest {};

struct BoxCase {
  const char* name;
  void (*show)();
  Keys closingKey;
};

TEST_F(HelpScreensTest, EachScreenPutsTheConsoleBackExactly) {
  const BoxCase cases[] = {
      {"about, plain key", AboutBox, Keys{Ch('x')}},
      {"about, extended key", AboutBox, Keys{F(1)}},
      {"tip, plain key", TipBox, Keys{Esc}},
      {"tip, extended key", TipBox, Keys{Alt('Q')}},
      {"sheet, plain key", QuickReferenceSheet, Keys{Ch('q')}},
      {"sheet, extended key", QuickReferenceSheet, Keys{Down}},
      {"more keys, plain key", ExtraKeysScreen, Keys{Ch('q')}},
      {"more keys, extended key", ExtraKeysScreen, Keys{Down}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    PaintBusyPage();
    ConsoleSnapshot before = TakeSnapshot();
    RunWith(c.closingKey, c.show);
    EXPECT_EQ(device.KeysLeft(), 0u);
    ExpectSameConsole(before, TakeSnapshot());
    EXPECT_EQ(Console.pendingScan, -1) << "an extended key must be consumed whole";
  }
}

TEST_F(HelpScreensTest, AboutBoxShowsNameVersionAndDateCentred) {
  PaintBusyPage();
  RunWith(Keys{}, AboutBox);
  EXPECT_EQ(ScreenChar(10, 8), 0xDA);
  EXPECT_EQ(ScreenChar(70, 17), 0xD9);
  EXPECT_EQ(ScreenText(36, 8, 7), " ABOUT ");
  EXPECT_EQ(ScreenAttr(36, 8), Attr(1, 3));
  EXPECT_EQ(ScreenText(37, 10, 7), "TINTBOX");
  EXPECT_EQ(ScreenAttr(37, 10), Attr(15, 1));
  EXPECT_EQ(ScreenText(38, 11, 5), "v1.00");
  EXPECT_EQ(ScreenText(28, 12, 25), "Released 22 December 2026");
  EXPECT_EQ(ScreenText(34, 16, 13), "<press a key>");
  EXPECT_EQ(ScreenAttr(34, 16), 0x80 | Attr(0, 1));
  // Outside the box the editing screen stays.
  EXPECT_EQ(ScreenAttr(9, 8), Attr(1, 0));
}

TEST_F(HelpScreensTest, F1ClosesTheAboutBoxWithoutBeingTyped) {
  StartEditing();
  // A scan code left behind would be read as the character ';' and typed.
  Run(Keys{Alt('Q'), F(1), Ch('x')});
  EXPECT_EQ(Page(40, 12).character, 'x');
  EXPECT_EQ(Page(41, 12).character, ' ');
}

TEST_F(HelpScreensTest, TipBoxShowsTheHint) {
  StartEditing();
  RunWith(Keys{}, TipBox);
  EXPECT_EQ(ScreenChar(10, 8), 0xC9);
  EXPECT_EQ(ScreenChar(70, 17), 0xBC);
  EXPECT_EQ(ScreenText(34, 8, 12), " JUST A TIP ");
  EXPECT_EQ(ScreenText(14, 10, 11), "Just a Tip:");
  EXPECT_EQ(ScreenText(18, 14, 38), "the pull-down menus by preesing [ESC].");
  EXPECT_EQ(ScreenAttr(18, 14), Attr(15, 1));
  EXPECT_EQ(ScreenText(34, 16, 13), "<press a key>");
}

TEST_F(HelpScreensTest, SheetCoversRowsOneToTwentyFourAndLeavesTheStatusLine) {
  PaintBusyPage();
  ConsoleSnapshot before = TakeSnapshot();
  RunWith(Keys{}, QuickReferenceSheet);
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(ScreenAttr(column, row), Attr(15, 1)) << column << "," << row;
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(VideoCell(column - 1, 24), before.screen.cells[24 * 80 + column - 1]);
  EXPECT_EQ(ScreenChar(10, 2), 0xDA);
  EXPECT_EQ(ScreenChar(72, 2), 0xBF);
  auto expectText = [](int column, int row, std::string_view text) {
    EXPECT_EQ(ScreenText(column, row, static_cast<int>(text.size())), text) << "row " << row;
  };
  expectText(19, 3, "TINTBOX v1.00 - Quick Reference Command Sheet");
  expectText(1, 6, " Alt\xfa" "A  Change Text Color Attribute     Ctrl\xfa" "\x1b \x1a   Change");
  expectText(1, 13, " Alt\xfa" "L  Load Screen                     Shift\xfa" "Tab  Reverse");
  expectText(1, 20, " Alt\xfa" "+  Insert a Column                 F1..F10    Function Key Characters      ");
  expectText(1, 22, " Alt\xfa" "F(1-10) Character Sets 10 to 20    Ctrl\xfa" "F(1-10)");
  expectText(33, 24, "<press a key>");
  EXPECT_EQ(ScreenChar(80, 24), ' ');
}

TEST_F(HelpScreensTest, SheetWaitsPastTheZeroOfAnExtendedKey) {
  StartEditing();
  RunWith(Keys{Ext(scan::Up), Ch('z')}, QuickReferenceSheet);
  EXPECT_EQ(device.KeysLeft(), 1u);
  EXPECT_EQ(ScreenChar(40, 12), ' ');  // the screen came back
}

TEST_F(HelpScreensTest, AltKListsEveryKeyOfTheMoreKeysTable) {
  // Sixteen lines a page, from row 6; PgDn turns to the next page.
  constexpr size_t PerPage = 16;
  const size_t pages = (ExtraKeyLines.size() + PerPage - 1) / PerPage;
  for (size_t page = 0; page < pages; ++page) {
    Restart();
    StartEditing();
    Keys keys{Alt('K')};
    for (size_t i = 0; i < page; ++i) keys = Keys{keys, PgDn};
    Run(keys);
    EXPECT_EQ(ScreenText(29, 3, 25), "TINTBOX v1.00 - More Keys");
    int row = 6;
    for (size_t i = page * PerPage; i < ExtraKeyLines.size() && i < (page + 1) * PerPage; ++i) {
      const ExtraKeyLine& line = ExtraKeyLines[i];
      EXPECT_EQ(ScreenText(2, row, static_cast<int>(line.keys.size())), line.keys) << "page " << page + 1;
      EXPECT_EQ(ScreenText(23, row, static_cast<int>(line.action.size())), line.action) << "page " << page + 1;
      ++row;
    }
    if (pages == 1) {
      EXPECT_EQ(ScreenText(33, 24, 13), "<press a key>");
    }
  }
}

TEST_F(HelpScreensTest, TheKeyClosingTheKeyListIsNotTyped) {
  StartEditing();
  Run(Keys{Alt('K'), Ch('q'), Ch('x')});
  EXPECT_EQ(Page(40, 12).character, 'x');
  EXPECT_EQ(Page(41, 12).character, ' ');
  EXPECT_EQ(ScreenChar(40, 12), 'x');
}

TEST_F(HelpScreensTest, AltKWorksInDrawMode) {
  StartEditing();
  Run(Keys{Alt('D'), Alt('K')});
  EXPECT_EQ(ScreenText(29, 3, 25), "TINTBOX v1.00 - More Keys");
}

TEST_F(HelpScreensTest, ALongKeyListTurnsPages) {
  std::vector<std::string> names, actions;
  for (int i = 1; i <= 40; ++i) {
    names.push_back("Key " + std::to_string(i));
    actions.push_back("does " + std::to_string(i));
  }
  std::vector<ExtraKeyLine> lines;
  for (size_t i = 0; i < names.size(); ++i) lines.push_back({names[i], actions[i]});
  auto show = [&lines] { ShowKeyList(lines); };
  struct PageCase {
    const char* name;
    Keys keys;
    const char* firstShown;
    const char* lastShown;
    const char* pageWord;
  };
  const PageCase cases[] = {
      {"first page", Keys{}, "Key 1 ", "Key 16 ", "page 1 of 3"},
      {"PgDn", Keys{PgDn}, "Key 17 ", "Key 32 ", "page 2 of 3"},
      {"PgDn twice", Keys{PgDn, PgDn}, "Key 33 ", "Key 40 ", "page 3 of 3"},
      {"back with PgUp", Keys{PgDn, PgDn, PgUp}, "Key 17 ", "Key 32 ", "page 2 of 3"},
      {"PgUp on the first page stays", Keys{PgUp}, "Key 1 ", "Key 16 ", "page 1 of 3"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    PaintBusyPage();
    RunWith(c.keys, show);
    std::string_view first = c.firstShown, last = c.lastShown;
    EXPECT_EQ(ScreenText(2, 6, static_cast<int>(first.size())), first);
    int lastRow = std::string_view(c.pageWord) == "page 3 of 3" ? 13 : 21;
    EXPECT_EQ(ScreenText(2, lastRow, static_cast<int>(last.size())), last);
    EXPECT_EQ(ScreenText(2, lastRow + 1, 20), std::string(20, ' ')) << "a short last page is blank below";
    EXPECT_NE(ScreenText(1, 24, 80).find(c.pageWord), std::string::npos);
  }
  // PgDn past the last page and any other key close the list.
  for (const Keys& closing : {Keys{PgDn, PgDn, PgDn}, Keys{PgDn, Ch('q')}}) {
    PaintBusyPage();
    ConsoleSnapshot before = TakeSnapshot();
    RunWith(closing, show);
    EXPECT_EQ(device.KeysLeft(), 0u);
    ExpectSameConsole(before, TakeSnapshot());
  }
}

}  // namespace
}  // namespace tintbox::testing
