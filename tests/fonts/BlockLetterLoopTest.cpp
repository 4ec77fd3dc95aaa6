// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/KeyCodes.h"
#include "fonts/Fonts.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

const Key CtrlPgDn = Ext(scan::CtrlPgDn);  // little font
const Key CtrlPgUp = Ext(scan::CtrlPgUp);  // shadow font
const Key CtrlHome = Ext(scan::CtrlHome);  // medium font

class BlockLetterLoopTest : public EditorTest {
 protected:
  void PlaceCursor(int column, int row) {
    EditorState.cursorColumn = static_cast<uint8_t>(column);
    EditorState.cursorRow = static_cast<uint8_t>(row);
  }
  // Every cell of the edited page, to tell whether anything changed.
  static std::vector<uint8_t> PageBytes() {
    std::vector<uint8_t> bytes;
    for (int c = 1; c <= 80; ++c)
      for (int r = 1; r <= 24; ++r) {
        const Cell& cell = Page(c, r);
        bytes.insert(bytes.end(), {cell.fore, cell.back, cell.character});
      }
    return bytes;
  }
  // Expects the page cell and the screen cell to hold the character in the colours.
  static void ExpectCell(int column, int row, uint8_t character, uint8_t fore, uint8_t back) {
    SCOPED_TRACE(::testing::Message() << "cell (" << column << "," << row << ")");
    EXPECT_EQ(Page(column, row).character, character);
    EXPECT_EQ(Page(column, row).fore, fore);
    EXPECT_EQ(Page(column, row).back, back);
    EXPECT_EQ(ScreenChar(column, row), character);
    EXPECT_EQ(ScreenAttr(column, row), Attr(fore, back));
  }
};

TEST_F(BlockLetterLoopTest, LittleAAtTheTopLeftWritesRowsTwoAndThreeAndMovesThree) {
  StartEditing();
  PlaceCursor(1, 1);
  EditorState.foreColor = 14;
  EditorState.backColor = 4;
  Run(Keys{CtrlPgDn, Ch('A')});
  ExpectCell(1, 2, 0xDA, 14, 4);  // ┌╖
  ExpectCell(2, 2, 0xB7, 14, 4);
  ExpectCell(1, 3, 0xC0, 14, 4);  // └╨
  ExpectCell(2, 3, 0xD0, 14, 4);
  for (auto [column, row] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {1, 4}, {2, 4}, {3, 4}})
    ExpectCell(column, row, ' ', 7, 0);
  EXPECT_EQ(EditorState.cursorColumn, 4);
  EXPECT_EQ(EditorState.cursorRow, 1);
  EXPECT_EQ(ScreenText(3, 25, 7), "( 4, 1)");
  EXPECT_TRUE(device.tones.empty());
}

struct AdvanceCase {
  const char* font;
  Key key;
  char letter;
  int advance;
};

TEST_F(BlockLetterLoopTest, EachLetterMovesTheCursorByItsFontsAdvance) {
  const AdvanceCase cases[] = {
      {"little", CtrlPgDn, 'A', 3}, {"little", CtrlPgDn, 'I', 2}, {"little", CtrlPgDn, 'L', 2},
      {"little", CtrlPgDn, 'M', 4}, {"little", CtrlPgDn, 'W', 4}, {"little", CtrlPgDn, 'Z', 3},
      {"shadow", CtrlPgUp, 'A', 10}, {"shadow", CtrlPgUp, 'I', 5}, {"shadow", CtrlPgUp, 'M', 10},
      {"medium", CtrlHome, 'A', 4}, {"medium", CtrlHome, 'I', 4}, {"medium", CtrlHome, 'M', 4},
  };
  for (const AdvanceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.font << " " << c.letter);
    Restart();
    PlaceCursor(10, 5);
    Run(Keys{c.key, Ch(static_cast<uint8_t>(c.letter))});
    EXPECT_EQ(EditorState.cursorColumn, 10 + c.advance);
    EXPECT_EQ(EditorState.cursorRow, 5);
  }
}

TEST_F(BlockLetterLoopTest, TheAdvanceStopsAtColumnEighty) {
  PlaceCursor(71, 3);
  Run(Keys{CtrlPgUp, Ch('A')});  // the last column where a shadow letter fits
  EXPECT_EQ(Page(79, 7).character, 0x20);
  EXPECT_EQ(Page(71, 7).character, 0xB1);  // ▒ of A's bottom row
  EXPECT_EQ(EditorState.cursorColumn, 80);
}

struct LimitCase {
  const char* what;
  Key key;
  int column, row;
  bool stamped;
};

TEST_F(BlockLetterLoopTest, LettersBeyondTheFontsLimitsAreIgnoredSilently) {
  const LimitCase cases[] = {
      {"shadow at column 71", CtrlPgUp, 71, 10, true},  {"shadow at column 72", CtrlPgUp, 72, 10, false},
      {"shadow at row 19", CtrlPgUp, 10, 19, true},     {"shadow at row 20", CtrlPgUp, 10, 20, false},
      {"medium at column 77", CtrlHome, 77, 10, true},  {"medium at column 78", CtrlHome, 78, 10, false},
      {"medium at row 20", CtrlHome, 10, 20, true},     {"medium at row 21", CtrlHome, 10, 21, false},
      {"little at column 78", CtrlPgDn, 78, 10, false}, {"little at row 21", CtrlPgDn, 10, 21, false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    PlaceCursor(c.column, c.row);
    const auto before = PageBytes();
    Run(Keys{c.key, Ch('H')});
    EXPECT_EQ(PageBytes() != before, c.stamped);
    EXPECT_EQ(EditorState.cursorColumn != c.column, c.stamped);
    EXPECT_TRUE(device.tones.empty());
  }
}

TEST_F(BlockLetterLoopTest, LowerAndUpperCaseStampTheSameGlyph) {
  for (Key font : {CtrlPgDn, CtrlPgUp, CtrlHome}) {
    SCOPED_TRACE(::testing::Message() << "scan " << int{font.scan});
    Restart();
    PlaceCursor(1, 1);
    Run(Keys{font, Ch('q')});
    PlaceCursor(30, 1);
    Run(Keys{font, Ch('Q')});
    bool anything = false;
    for (int c = 0; c < 9; ++c)
      for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(Page(1 + c, r).character, Page(30 + c, r).character) << c << "," << r;
        anything = anything || Page(1 + c, r).character != ' ';
      }
    EXPECT_TRUE(anything);
  }
}

struct GlyphCell {
  const char* font;
  Key key;
  char letter;
  int column, row;  // within the glyph, 1-based
  uint8_t character;
};

// A few cells where a slip in a table would show.
TEST_F(BlockLetterLoopTest, GlyphsHaveTheirCharactersInTheRightPlaces) {
  const GlyphCell cases[] = {
      {"little", CtrlPgDn, 'J', 2, 1, 0xFE},  // ■ dot of the J
      {"little", CtrlPgDn, 'K', 2, 2, 0x2F},  // /
      {"little", CtrlPgDn, 'M', 2, 2, 0xD2},  // ╥
      {"little", CtrlPgDn, 'Q', 2, 4, 0xD3},  // ╙ tail
      {"little", CtrlPgDn, 'F', 1, 2, 0xD7},  // ╫
      {"shadow", CtrlPgUp, 'Q', 8, 5, 0xDC},  // ▄ tail
      {"shadow", CtrlPgUp, 'B', 9, 3, 0xDB},  // the bulge of B reaches column 9
      {"shadow", CtrlPgUp, 'N', 5, 1, 0xDB},
      {"shadow", CtrlPgUp, 'N', 6, 1, 0xB1},
      {"shadow", CtrlPgUp, 'T', 4, 5, 0xB1},
      {"medium", CtrlHome, 'G', 3, 3, 0xDE},  // ▐
      {"medium", CtrlHome, 'J', 1, 3, 0xDD},  // ▌
      {"medium", CtrlHome, 'W', 3, 4, 0xDF},  // ▀
      {"medium", CtrlHome, 'D', 3, 1, 0xDC},  // ▄
  };
  for (const GlyphCell& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.font << " " << c.letter << " (" << c.column << "," << c.row << ")");
    Restart();
    PlaceCursor(20, 5);
    Run(Keys{c.key, Ch(static_cast<uint8_t>(c.letter))});
    EXPECT_EQ(Page(19 + c.column, 4 + c.row).character, c.character);
    EXPECT_EQ(ScreenChar(19 + c.column, 4 + c.row), c.character);
  }
}

TEST_F(BlockLetterLoopTest, BlanksOfAGlyphLeaveTheCellsUnderThem) {
  PlaceCursor(5, 5);
  EditorState.foreColor = 14;
  Run(Keys{CtrlPgDn, Ch('I')});  // ■ at (5,5), ╖ at (5,6), ╙ at (5,7)
  PlaceCursor(5, 5);
  EditorState.foreColor = 12;
  EditorState.backColor = 1;
  Run(Keys{CtrlPgDn, Ch('A')});  // row 1 of A is blank
  ExpectCell(5, 5, 0xFE, 14, 0);  // the I shows through
  ExpectCell(5, 6, 0xDA, 12, 1);  // A's strokes replace the I's
  ExpectCell(6, 6, 0xB7, 12, 1);
  ExpectCell(5, 7, 0xC0, 12, 1);
  ExpectCell(6, 7, 0xD0, 12, 1);
  ExpectCell(7, 6, ' ', 7, 0);
}

TEST_F(BlockLetterLoopTest, KeysThatAreNotLettersClickAndChangeNothing) {
  PlaceCursor(10, 10);
  const auto before = PageBytes();
  Run(Keys{CtrlPgDn, Ch('5'), Ch('!'), Ch(13)});
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(EditorState.cursorColumn, 10);
  ASSERT_EQ(device.tones.size(), 3u);
  for (const Tone& tone : device.tones) {
    EXPECT_EQ(tone.hz, 2000u);
    EXPECT_EQ(tone.ms, 1u);
  }
}

struct MoveCase {
  const char* what;
  int column, row;
  Key key;
  int toColumn, toRow;
  bool clicks;
};

TEST_F(BlockLetterLoopTest, CursorKeysMoveAndClickAtTheEdges) {
  const MoveCase cases[] = {
      {"Right", 10, 10, Right, 11, 10, false}, {"Right at 80", 80, 10, Right, 80, 10, true},
      {"Left", 10, 10, Left, 9, 10, false},    {"Left at 1", 1, 10, Left, 1, 10, true},
      {"Up", 10, 10, Up, 10, 9, false},        {"Up at 1", 10, 1, Up, 10, 1, true},
      {"Down", 10, 10, Down, 10, 11, false},   {"Down at 24", 10, 24, Down, 10, 24, true},
      {"blank", 10, 10, Space, 11, 10, false}, {"blank at 80", 80, 10, Space, 80, 10, false},
      {"Home does nothing", 10, 10, Home, 10, 10, false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    PlaceCursor(c.column, c.row);
    Run(Keys{CtrlHome, c.key});
    EXPECT_EQ(EditorState.cursorColumn, c.toColumn);
    EXPECT_EQ(EditorState.cursorRow, c.toRow);
    EXPECT_EQ(WhereX(), c.toColumn);
    EXPECT_EQ(WhereY(), c.toRow);
    if (c.clicks) {
      ASSERT_EQ(device.tones.size(), 1u);
      EXPECT_EQ(device.tones[0].hz, 3000u);
      EXPECT_EQ(device.tones[0].ms, 1u);
    } else {
      EXPECT_TRUE(device.tones.empty());
    }
  }
}

TEST_F(BlockLetterLoopTest, RepeatedBlanksStopAtColumnEighty) {
  PlaceCursor(76, 3);
  Run(Keys{CtrlPgDn, Text("        ")});
  EXPECT_EQ(EditorState.cursorColumn, 80);
  EXPECT_EQ(ScreenText(3, 25, 7), "(80, 3)");
}

struct PromptCase {
  Key key;
  const char* text;
};

TEST_F(BlockLetterLoopTest, ThePromptCoversTheStatusLineFromColumnFourteen) {
  const PromptCase cases[] = {
      {CtrlPgDn, "Press an alphabetic key in little font  or [ESC] quits"},
      {CtrlPgUp, "Press an alphabetic key in shadow font or [ESC] quits"},
      {CtrlHome, "Press an alphabetic key in medium font  or [ESC] quits"},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.text);
    Restart();
    StartEditing();
    Run(Keys{c.key});
    const std::string text = c.text;
    EXPECT_EQ(ScreenText(14, 25, 67), text + std::string(67 - text.size(), ' '));
    EXPECT_EQ(ScreenText(3, 25, 7), "(40,12)");  // the position stays in view
    EXPECT_EQ(ScreenChar(12, 25), 0xB3);
    const size_t font = text.find("font") - 7;
    const size_t bracket = text.find('[');
    const struct {
      size_t offset;
      uint8_t fore;
    } colours[] = {{0, 10},           {font, 11},          {text.find("or"), 15}, {bracket, 9},
                   {bracket + 1, 15}, {bracket + 4, 9},    {text.find("quits"), 11}};
    for (auto colour : colours)
      EXPECT_EQ(ScreenAttr(14 + static_cast<int>(colour.offset), 25), Attr(colour.fore, 1)) << colour.offset;
    EXPECT_EQ(ScreenAttr(79, 25) >> 4, 1);  // cleared to Blue
  }
}

TEST_F(BlockLetterLoopTest, EscClicksOnceAndBringsBackTheWholeStatusLine) {
  EditorState.fileName = "CAT.HTC";
  StartEditing();
  const std::string statusLine = ScreenText(1, 25, 80);
  Run(Keys{CtrlPgUp, Esc});
  EXPECT_EQ(ScreenText(1, 25, 80), statusLine);
  EXPECT_EQ(ScreenText(15, 25, 15), " CURRENT COLOR ");
  EXPECT_EQ(ScreenAttr(15, 25), Attr(7, 0));
  EXPECT_EQ(ScreenText(34, 25, 7), "CAT.HTC");
  EXPECT_EQ(ScreenChar(78, 25), 0xC2);
  ASSERT_EQ(device.tones.size(), 1u);
  EXPECT_EQ(device.tones[0].hz, 2000u);
}

TEST_F(BlockLetterLoopTest, LeavingReturnsToTheMainLoopWithTheCursorWhereItWas) {
  PlaceCursor(10, 10);
  Run(Keys{CtrlPgDn, Ch('A'), Esc, Ch('x')});
  EXPECT_EQ(Page(13, 10).character, 'x');  // typed by the main loop after the A
  EXPECT_EQ(EditorState.cursorColumn, 14);
}

TEST_F(BlockLetterLoopTest, AnExtendedKeyWithTheScanCodeOfEscLeavesAsEscDoes) {
  StartEditing();
  const std::string statusLine = ScreenText(1, 25, 80);
  PlaceCursor(10, 10);
  Run(Keys{CtrlPgDn, Ext(scan::AltRightBracket), Ch('A')});
  EXPECT_EQ(Page(10, 10).character, 'A');  // an ordinary character again
  EXPECT_EQ(Page(10, 11).character, ' ');
  EXPECT_EQ(ScreenText(14, 25, 60), statusLine.substr(13, 60));
  EXPECT_TRUE(device.tones.empty());
}

TEST_F(BlockLetterLoopTest, TheFontKeysWorkInDrawModeToo) {
  PlaceCursor(10, 10);
  Run(Keys{Alt('D'), CtrlHome, Ch('L'), Esc});
  EXPECT_EQ(Page(10, 10).character, 0xDC);  // ▄ top of the medium L
  EXPECT_EQ(EditorState.cursorColumn, 14);
  EXPECT_TRUE(EditorState.drawMode);  // Esc left the letters, not draw mode
}

}  // namespace
}  // namespace tintbox::testing
