// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Console.h"
#include "console/TextWindows.h"

#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class ConsoleTest : public EditorTest {
 protected:
  // The whole screen dotted, then a 4 by 3 window at screen columns 11..14,
  // rows 5..7 holding "abcd", "efgh", "ijkl", in Lightgray on Blue.
  void DotScreenAndOpenWindow() {
    for (int y = 0; y < ScreenRows; ++y)
      for (int x = 0; x < ScreenColumns; ++x) VideoCell(x, y) = 0x0700 | '.';
    SetWindow(11, 5, 14, 7);
    SetTextAttribute(Attr(7, 1));
    const char* rows[] = {"abcd", "efgh", "ijkl"};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) VideoCell(10 + c, 4 + r) = static_cast<uint16_t>(0x1700 | rows[r][c]);
  }
  static bool OutsideStillDotted() {
    for (int y = 0; y < ScreenRows; ++y)
      for (int x = 0; x < ScreenColumns; ++x) {
        bool inside = x >= 10 && x <= 13 && y >= 4 && y <= 6;
        if (!inside && VideoCell(x, y) != (0x0700 | '.')) return false;
      }
    return true;
  }
};

struct WriteCase {
  const char* what;
  int column, row;  // in the window
  const char* text;
  const char* rows[3];  // the window afterwards
  int toColumn, toRow;
};

TEST_F(ConsoleTest, WritingFollowsThePcRulesInsideTheWindow) {
  const WriteCase cases[] = {
      {"plain text", 1, 1, "XY", {"XYcd", "efgh", "ijkl"}, 3, 1},
      {"wraps at the right edge", 3, 1, "XYZ", {"abXY", "Zfgh", "ijkl"}, 2, 2},
      {"scrolls past the bottom", 4, 3, "XY", {"efgh", "ijkX", "Y   "}, 2, 3},
      {"backspace goes back one column", 2, 2, "A\bB", {"abcd", "eBgh", "ijkl"}, 3, 2},
      {"backspace stops at the left edge", 1, 2, "\bX", {"abcd", "Xfgh", "ijkl"}, 2, 2},
      {"carriage return goes to column 1", 3, 2, "\rX", {"abcd", "Xfgh", "ijkl"}, 2, 2},
      {"line feed keeps the column", 3, 2, "\nX", {"abcd", "efgh", "ijXl"}, 4, 3},
      {"line feed on the last row scrolls", 3, 3, "\nX", {"efgh", "ijkl", "  X "}, 4, 3},
      {"bell writes nothing", 2, 2, "\a", {"abcd", "efgh", "ijkl"}, 2, 2},
      {"other controls are glyphs", 1, 1, "\x01\x09\xff", {"\x01\x09\xff" "d", "efgh", "ijkl"}, 4, 1},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    DotScreenAndOpenWindow();
    GotoXY(c.column, c.row);
    WriteString(c.text);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(ScreenText(11, 5 + r, 4), c.rows[r]) << "row " << r + 1;
    EXPECT_EQ(WhereX(), c.toColumn);
    EXPECT_EQ(WhereY(), c.toRow);
    EXPECT_TRUE(OutsideStillDotted());
  }
}

TEST_F(ConsoleTest, WrittenAndScrolledInCellsTakeTheCurrentAttribute) {
  DotScreenAndOpenWindow();
  SetTextAttribute(Attr(14, 4));
  GotoXY(4, 3);
  WriteChar('X');  // wraps and scrolls
  EXPECT_EQ(ScreenAttr(14, 6), Attr(14, 4));
  EXPECT_EQ(ScreenAttr(11, 7), Attr(14, 4));  // the new blank row
  EXPECT_EQ(ScreenAttr(11, 5), Attr(7, 1));   // moved up with its own attribute
}

TEST_F(ConsoleTest, TheBellSoundsTheSpeaker) {
  WriteChar(7);
  EXPECT_EQ(device.tones.size(), 1u);
}

TEST_F(ConsoleTest, NumbersAreWrittenInMinimalWidth) {
  GotoXY(1, 1);
  WriteNumber(0);
  WriteChar('|');
  WriteNumber(7);
  WriteChar('|');
  WriteNumber(65535);
  EXPECT_EQ(ScreenText(1, 1, 10), "0|7|65535 ");
}

TEST_F(ConsoleTest, ClearingUsesTheAttributeAndStaysInTheWindow) {
  DotScreenAndOpenWindow();
  SetTextAttribute(Attr(15, 2));
  GotoXY(2, 2);
  ClearToEndOfLine();
  EXPECT_EQ(ScreenText(11, 6, 4), "e   ");
  EXPECT_EQ(ScreenAttr(14, 6), Attr(15, 2));
  EXPECT_EQ(WhereX(), 2);
  ClearWindow();
  for (int r = 5; r <= 7; ++r) EXPECT_EQ(ScreenText(11, r, 4), "    ");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  EXPECT_TRUE(OutsideStillDotted());
}

struct AttributeCase {
  const char* what;
  uint8_t before;
  bool foreground;  // else background
  uint8_t color;
  uint8_t after;
};

TEST_F(ConsoleTest, ForegroundAndBackgroundChangeOnlyTheirBits) {
  const AttributeCase cases[] = {
      {"a plain foreground", 0x17, true, 14, 0x1E},
      {"16 is blinking Black", 0x17, true, 16, 0x90},
      {"31 is blinking White", 0x17, true, 31, 0x9F},
      {"bit 7 blinks as well", 0x13, true, 0x84, 0x94},
      {"a plain foreground stops the blink", 0x9F, true, 15, 0x1F},
      {"a background keeps fore and blink", 0x8E, false, 3, 0xBE},
      {"a background keeps its low three bits", 0x07, false, 11, 0x37},
      {"background 8 is Black", 0x17, false, 8, 0x07},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetTextAttribute(c.before);
    if (c.foreground) {
      SetForeground(c.color);
    } else {
      SetBackground(c.color);
    }
    EXPECT_EQ(Console.textAttr, c.after);
  }
}

TEST_F(ConsoleTest, AnImpossibleWindowIsIgnored) {
  const int windows[][4] = {{0, 1, 80, 25}, {1, 0, 80, 25},  {1, 1, 81, 25},
                            {1, 1, 80, 26}, {10, 5, 9, 5},   {10, 5, 10, 4}};
  for (const auto& w : windows) {
    SCOPED_TRACE(::testing::Message() << w[0] << "," << w[1] << "," << w[2] << "," << w[3]);
    SetWindow(5, 5, 20, 10);
    GotoXY(3, 4);
    SetWindow(w[0], w[1], w[2], w[3]);
    EXPECT_EQ(Console.windowLeft, 4);
    EXPECT_EQ(Console.windowTop, 4);
    EXPECT_EQ(Console.windowRight, 19);
    EXPECT_EQ(Console.windowBottom, 9);
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), 4);
  }
  SetWindow(10, 5, 10, 5);  // one cell is a window
  EXPECT_EQ(Console.windowLeft, 9);
  EXPECT_EQ(Console.windowRight, 9);
}

TEST_F(ConsoleTest, APositionOutsideTheWindowIsIgnored) {
  SetWindow(11, 5, 20, 8);
  GotoXY(4, 3);
  for (auto [column, row] : {std::pair{0, 1}, {1, 0}, {11, 1}, {1, 5}, {-1, 2}}) {
    GotoXY(column, row);
    EXPECT_EQ(WhereX(), 4) << column << "," << row;
    EXPECT_EQ(WhereY(), 3) << column << "," << row;
  }
  GotoXY(10, 4);
  EXPECT_EQ(Console.screen.cursorX, 19);
  EXPECT_EQ(Console.screen.cursorY, 7);
}

TEST_F(ConsoleTest, AnExtendedKeyIsReadAsZeroThenItsScanCode) {
  device.Push(Keys{Up, Ch('a'), Ext(scan::CtrlPgUp)});
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), scan::Up);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), scan::CtrlPgUp);
  EXPECT_EQ(device.waits, 3u);
}

TEST_F(ConsoleTest, ABeepIsATimedToneAndTheScreenIsShownWhileItSounds) {
  GotoXY(1, 1);
  WriteChar('Q');
  Beep(1000, 10);
  ASSERT_EQ(device.tones.size(), 1u);
  EXPECT_EQ(device.tones[0].hz, 1000u);
  EXPECT_EQ(device.tones[0].ms, 10u);
  ASSERT_EQ(device.frames.size(), 1u);
  EXPECT_EQ(FrameText(device.frames[0].screen, 1, 1, 1), "Q");
}

// Keys typed ahead get no frame each: the screen is shown once no key is
// waiting, and always before a delay, so a flash is seen for its whole time.
TEST_F(ConsoleTest, KeysTypedAheadAreShownOnceTheyAreAllRead) {
  device.Push(Keys{Ch('a'), Ch('b'), Ch('c')});
  unsigned before = device.shows;
  for (char expected : {'a', 'b'}) {
    EXPECT_EQ(ReadKey(), expected);
    WriteChar(static_cast<uint8_t>(expected));
  }
  EXPECT_EQ(device.shows, before);
  Delay(75);
  ASSERT_EQ(device.frames.size(), 1u);
  EXPECT_EQ(FrameText(device.frames[0].screen, 1, 1, 2), "ab");
  EXPECT_EQ(ReadKey(), 'c');
  WriteChar('c');
  EXPECT_EQ(device.shows, before + 1);
  EXPECT_THROW(ReadKey(), OutOfKeys);  // nothing waits: the screen is shown before the wait
  EXPECT_EQ(device.shows, before + 2);
  EXPECT_EQ(FrameText(device.shown, 1, 1, 3), "abc");

  device.typeAhead = false;  // typed one at a time: a frame before every key
  device.Push(Keys{Ch('d'), Ch('e')});
  ReadKey();
  ReadKey();
  EXPECT_EQ(device.shows, before + 4);
}

TEST_F(ConsoleTest, OwnColoursGoWithWhatIsWrittenOverTheirCells) {
  const RgbColor orange{200, 100, 10};
  GotoXY(1, 1);
  WriteGlyphIn('a', orange, std::nullopt);
  WriteGlyphIn('b', std::nullopt, orange);
  WriteGlyphIn('c', std::nullopt, std::nullopt);
  GotoXY(1, 2);
  WriteGlyphIn('d', orange, orange);
  auto& own = Console.screen.ownColors;
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[0], (OwnColors{0x0761, orange, std::nullopt}));
  GotoXY(2, 1);
  WriteChar('x');  // written over: its attribute's colours
  EXPECT_EQ(own.count(1), 0u);
  EXPECT_EQ(own.count(0), 1u);
  // A dialog over them hides them; putting the screen back shows them again.
  PopUp save;
  SaveScreen(save);
  SetWindow(1, 2, 80, 25);
  ClearWindow();
  EXPECT_EQ(own.count(ScreenColumns), 0u);
  EXPECT_EQ(own.size(), 1u);
  RestoreScreen(save);
  EXPECT_EQ(own.count(ScreenColumns), 1u);
  // What is written over for good takes its attribute's colours.
  SetWindow(1, 1, 80, 25);
  GotoXY(1, 2);
  WriteChar('y');
  PopUp again;
  SaveScreen(again);
  RestoreScreen(again);
  EXPECT_EQ(own.count(ScreenColumns), 0u);
}

}  // namespace
}  // namespace tintbox::testing
