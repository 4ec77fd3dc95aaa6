// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/EditSteps.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "blocks/BlockTest.h"
#include "console/KeyCodes.h"
#include "editor/UndoRedo.h"
#include "files/FilesFixture.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

const Key AltU = Alt('U');
const Key AltR = Alt('R');

// Every field of every cell of the whole page, its height and blank edges included.
::testing::AssertionResult ExactlyThePage(const PageGrid& expected) {
  if (Page.height != expected.height)
    return ::testing::AssertionFailure() << "the page has " << Page.height << " rows, expected " << expected.height;
  for (int r = 1; r <= Page.height + 1; ++r)
    for (int c = 1; c <= PageColumns; ++c)
      if (Page.At(c, r) != expected.At(c, r)) {
        const Cell& got = Page.At(c, r);
        return ::testing::AssertionFailure() << "cell " << c << "," << r << " is '" << got.character << "' "
                                             << int(got.fore) << "/" << int(got.back) << ", expected '"
                                             << expected.At(c, r).character << "'";
      }
  if (Page.rgbCells != expected.rgbCells) {
    for (const auto& [key, rgb] : expected.rgbCells)
      if (!Page.rgbCells.contains(key) || !(Page.rgbCells.at(key) == rgb))
        return ::testing::AssertionFailure() << "cell " << RgbKeyColumn(key) << "," << RgbKeyRow(key)
                                             << " lost its own colours";
    return ::testing::AssertionFailure() << "cells have own colours they did not have";
  }
  return ::testing::AssertionSuccess();
}

// Block characters and letters in many colours over most of the page.
void PaintPicture() {
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c)
      if ((r * 7 + c * 3) % 11 < 7)
        SetCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r), static_cast<uint8_t>((c + r) % 16),
                static_cast<uint8_t>(r % 8), static_cast<uint8_t>((c * r) % 2 ? 'a' + c % 26 : 0xB0 + r % 4));
  RepaintCells(1, 1, 80, 24, 'N');
}

bool FlashShown(const ScriptedDevice& device, const std::string& text) {
  for (const Frame& f : device.frames)
    if (FrameText(f.screen, 64, 1, static_cast<int>(text.size())) == text) return true;
  return false;
}

class HistoryTest : public BlockTest {
 protected:
  // Each command on a page that paint makes, undone and redone exactly.
  void UndoAndRedoEachCommandExactly(void (*paint)());
};

// Each case is a list of key groups, each meant to be one step (or, where it
// changes nothing, no step at all). After the whole list, k Alt-U presses must
// give the page as it was after the first n - k groups, and after undoing
// everything, k Alt-R presses the page after the first k groups.
struct GroupingCase {
  const char* name;
  std::vector<Keys> groups;
};

TEST_F(HistoryTest, EachGroupOfKeysIsOneStep) {
  const std::vector<GroupingCase> cases = {
      {"typing, then a cursor key", {Text("abc"), Keys{Right, Text("de")}}},
      {"Backspace, Del and F-keys join the run", {Keys{Text("ab"), Backspace, F(1), Left, Left}, Keys{Del, Del}}},
      {"Tab in insert mode joins the run", {Keys{Ch('a'), Tab, Ch('b')}, Keys{Home, Ch('c')}}},
      {"Tab in overwrite mode moves and breaks the run", {Keys{Ins, Ch('a')}, Keys{Tab, Ch('b')}}},
      {"Enter breaks the run", {Text("ab"), Keys{Enter, Text("cd")}}},
      {"a colour change breaks the run", {Text("ab"), Keys{Ext(scan::CtrlRight), Text("cd")}}},
      {"Ins breaks the run", {Text("ab"), Keys{Ins, Text("cd")}}},
      {"a line command is a step between runs", {Text("ab"), Keys{Alt('I')}, Text("cd")}},
      {"a cancelled clear is no step", {Text("ab"), Keys{Alt('C'), Esc, Text("cd")}}},
      {"a block-letter session is one step", {Keys{Ext(scan::CtrlPgDn), Text("ABC"), Up, Text("D"), Esc}, Text("x")}},
      {"a menu command is one step", {Text("ab"), Keys{Esc, Right, Right, Ch('i'), Enter}, Text("cd")}},
      {"a draw stroke, typing and a stroke in draw mode",
       {Keys{Alt('D'), Right, Right, Down, Down}, Text("ab"), Keys{Left, Left, Up}}},
      {"Alt-D ends the stroke", {Keys{Alt('D'), Right, Right}, Keys{Alt('D'), Alt('D'), Down, Down}}},
      {"a paste of several lines is one step", {Text("ab"), Keys{Right, Pasted("cd\nef")}, Keys{Home, Text("x")}}},
      {"a paste in draw mode", {Keys{Alt('D'), Right, Right}, Pasted("g\nh"), Keys{Down}}},
  };
  for (const GroupingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t n = c.groups.size();
    // The page after the first k groups.
    std::vector<PageGrid> after(n + 1);
    Keys all;
    for (size_t k = 0; k <= n; ++k) {
      Restart();
      PaintPicture();
      Run(all);
      after[k] = Page;
      if (k < n) all = Keys{all, c.groups[k]};
    }
    for (size_t k = 1; k <= n; ++k) {
      Restart();
      PaintPicture();
      Run(Keys{all, Repeat(AltU, static_cast<int>(k))});
      EXPECT_TRUE(ExactlyThePage(after[n - k])) << k << " undo";
      EXPECT_TRUE(ScreenShowsPage()) << k << " undo";
    }
    Restart();
    PaintPicture();
    Run(Keys{all, Repeat(AltU, static_cast<int>(n + 1))});
    EXPECT_TRUE(ExactlyThePage(after[0]));
    EXPECT_TRUE(FlashShown(device, " NOTHING TO UNDO "));
    for (size_t k = 1; k <= n; ++k) {
      Run(Keys{AltR});
      EXPECT_TRUE(ExactlyThePage(after[k])) << k << " redo";
      EXPECT_TRUE(ScreenShowsPage()) << k << " redo";
    }
    device.frames.clear();
    Run(Keys{AltR});
    EXPECT_TRUE(FlashShown(device, " NOTHING TO REDO "));
  }
}

// Every command that changes cells, with the cursor where it begins.
struct CommandCase {
  const char* name;
  int column, row;  // the cursor before the keys
  Keys keys;
};

std::vector<CommandCase> CommandCases() {
  // Marks a block from the cursor, w columns by h rows, and picks the command.
  auto mark = [](int w, int h, char command) {
    return Keys{Alt('B'), Space, Repeat(Right, w - 1), Repeat(Down, h - 1), Space, Ch(static_cast<uint8_t>(command))};
  };
  return {
      {"fill, current colours", 3, 2, Keys{mark(58, 19, 'F'), Ch('F')}},
      {"fill, random characters", 1, 1, Keys{mark(80, 24, 'F'), Ch('R')}},
      {"replace characters", 10, 5, Keys{mark(21, 5, 'R'), Ch('C'), Ch('*')}},
      {"copy", 5, 5, Keys{mark(16, 6, 'C'), Right, Right, Down, Enter}},
      {"move over itself", 5, 5, Keys{mark(36, 11, 'M'), Right, Down, Down, Enter}},
      {"erase", 70, 20, Keys{mark(11, 5, 'E')}},
      {"delete", 20, 3, Keys{mark(31, 6, 'D')}},
      {"outline", 2, 2, Keys{mark(78, 22, 'T'), Ch('O')}},
      {"centre the text", 1, 1, Keys{mark(80, 24, 'T'), Ch('C')}},
      {"insert a line", 30, 10, Keys{Alt('I')}},
      {"delete a line", 30, 10, Keys{Alt('Y')}},
      {"insert a column", 30, 10, Keys{Ext(scan::AltEquals)}},
      {"delete a column", 30, 10, Keys{Ext(scan::AltMinus)}},
      {"clear the page", 30, 10, Keys{Alt('C'), Enter}},
      {"a menu's clear page", 30, 10, Keys{Esc, Right, Right, Ch('c'), Enter, Enter}},
      {"block letters", 30, 10, Keys{Ext(scan::CtrlHome), Text("TINT"), Esc}},
      {"typing in insert mode pushes the row", 30, 10, Keys{Home, Text("typed over the picture")}},
  };
}

// Gives the cells of every third row 24-bit colours of their own, each
// beside the palette colours it is nearest to, as a file's reader leaves them.
void GiveRowsOwnColors() {
  for (int r = 1; r <= 24; r += 3)
    for (int c = 1; c <= 80; ++c) {
      const RgbColor fore{static_cast<uint8_t>(c * 3), static_cast<uint8_t>(r * 10), 200};
      const RgbColor back{static_cast<uint8_t>(r * 5), 0, static_cast<uint8_t>(c)};
      Cell& cell = Page.At(c, r);
      cell.fore = NearestPaletteIndex(Page.palette, fore);
      cell.back = NearestPaletteIndex(Page.palette, back, 8);
      SetCellRgb(Page, c, r, CellRgb{fore, c % 2 ? std::optional<RgbColor>(back) : std::nullopt});
    }
  RepaintCells(1, 1, 80, 24, 'N');
}

void HistoryTest::UndoAndRedoEachCommandExactly(void (*paint)()) {
  for (const CommandCase& c : CommandCases()) {
    SCOPED_TRACE(c.name);
    Restart();
    paint();
    EditorState.cursorColumn = static_cast<uint8_t>(c.column);
    EditorState.cursorRow = static_cast<uint8_t>(c.row);
    const PageGrid before = Page;
    Run(c.keys);
    ASSERT_FALSE(ExactlyThePage(before)) << "the command changed nothing";
    const PageGrid changed = Page;
    Run(Keys{Right, AltU});  // a cursor key after the command is no step
    EXPECT_TRUE(ExactlyThePage(before));
    EXPECT_TRUE(ScreenShowsPage());
    Run(Keys{AltR});
    EXPECT_TRUE(ExactlyThePage(changed));
    EXPECT_TRUE(ScreenShowsPage());
  }
}

TEST_F(HistoryTest, UndoOfEachCommandGivesBackTheExactPage) { UndoAndRedoEachCommandExactly(PaintPicture); }

TEST_F(HistoryTest, UndoOfEachCommandGivesBackTheCellsOwnColours) {
  UndoAndRedoEachCommandExactly([] {
    PaintPicture();
    GiveRowsOwnColors();
  });
}

// Painting a cell of own colours with the very colours and character it
// shows beside them changes no cell, only takes the own colours away: that
// too is a step, and undo gives them back.
TEST_F(HistoryTest, PaintingTheSameCellOverOwnColoursIsAStepUndoneExactly) {
  GiveRowsOwnColors();
  const PageGrid before = Page;
  const Cell& cell = Page.At(40, 4);
  BeginKeyStep(StepKind::Command);
  SetCell(40, 4, cell.fore, cell.back, cell.character);
  EndKeyStep();
  EXPECT_EQ(CellRgbAt(Page, 40, 4), nullptr);
  const PageGrid after = Page;
  ASSERT_TRUE(UndoLastStep());
  EXPECT_TRUE(ExactlyThePage(before));
  ASSERT_TRUE(RedoNextStep());
  EXPECT_TRUE(ExactlyThePage(after));
}

TEST_F(HistoryTest, UndoPutsTheCursorWhereTheStepBeganAndRedoWhereItEnded) {
  Run(Keys{Text("ab"), Right, Right, Text("cde")});  // the run "cde" began at 44
  Run(Keys{AltU});
  EXPECT_EQ(EditorState.cursorColumn, 44);
  EXPECT_EQ(EditorState.cursorRow, 12);
  EXPECT_EQ(ScreenText(3, 25, 7), "(44,12)");
  Run(Keys{Down, Down, AltR});
  EXPECT_EQ(EditorState.cursorColumn, 47);
  EXPECT_EQ(EditorState.cursorRow, 12);
}

TEST_F(HistoryTest, UndoLeavesTheSettingsAlone) {
  Run(Keys{Text("ab"), Ins, Ext(scan::CtrlRight), CtrlF(3), Alt('U')});
  EXPECT_FALSE(EditorState.insertMode);
  EXPECT_EQ(EditorState.colorPairIndex, 1);
  EXPECT_EQ(EditorState.charSetNumber, 3);
  EXPECT_EQ(Page(40, 12).character, ' ');
  // Clearing the page resets the settings and the name; undoing it gives
  // back the page and its name, as undoing a load does, not the settings.
  EditorState.fileName = "CAT.HTC";
  Run(Keys{Text("xy"), Alt('C'), Enter, Alt('U')});
  EXPECT_EQ(Page(40, 12).character, 'x');
  EXPECT_EQ(EditorState.fileName, "CAT.HTC");
  EXPECT_EQ(ScreenText(34, 25, 12), "CAT.HTC     ");
  EXPECT_TRUE(EditorState.insertMode);
  Run(Keys{Alt('R')});
  EXPECT_EQ(Page(40, 12).character, ' ');
  EXPECT_EQ(EditorState.fileName, "NEW_FILE.000");
  EXPECT_EQ(ScreenText(34, 25, 12), "NEW_FILE.000");
}

TEST_F(HistoryTest, ClearingABlankPageUnderANameIsAStepThatGivesTheNameBack) {
  EditorState.fileName = "CAT.HTC";
  Run(Keys{Alt('C'), Enter, Alt('U')});
  EXPECT_EQ(EditorState.fileName, "CAT.HTC");
  // A second clear changes nothing and is no step: one undo still gives the name back.
  Run(Keys{Alt('C'), Enter, Alt('C'), Enter, Alt('U')});
  EXPECT_EQ(EditorState.fileName, "CAT.HTC");
}

TEST_F(HistoryTest, TheUndoNoticeShowsOnTheTopRowAndThePageComesBackUnderIt) {
  PaintPicture();
  Run(Keys{Text("ab")});
  device.frames.clear();
  Run(Keys{AltU});
  ASSERT_FALSE(device.frames.empty());
  const Frame& notice = device.frames.front();
  EXPECT_EQ(FrameText(notice.screen, 64, 1, 6), " UNDO ");
  EXPECT_EQ(FrameAttr(notice.screen, 64, 1), Attr(15, 2));
  EXPECT_EQ(notice.ms, 75u);
  EXPECT_TRUE(ScreenShowsPage());
}

// Holding Alt-U: each notice is shown and goes at once while the next key
// is already there; the last one stays its full time. Keys typed one at a
// time wait for every notice.
TEST_F(HistoryTest, AHeldUndoKeyDoesNotWaitForEachNotice) {
  Keys typing;
  for (int i = 0; i < 40; ++i) typing = Keys{typing, Ch(i % 2 ? 'b' : 'a'), Right};
  Run(typing);
  const int steps = static_cast<int>(History.applied);
  ASSERT_GE(steps, 30);
  const Keys undoing = Repeat(AltU, steps), redoing = Repeat(AltR, steps);
  const PageGrid typed = Page;
  for (bool typedAhead : {true, false}) {
    SCOPED_TRACE(typedAhead ? "held" : "one at a time");
    device.typeAhead = typedAhead;
    device.frames.clear();
    uint64_t start = device.now;
    Run(undoing);
    EXPECT_EQ(History.applied, 0u);
    EXPECT_EQ(device.now - start, typedAhead ? 75u : steps * 75u);
    int notices = 0;
    for (const Frame& f : device.frames) notices += FrameText(f.screen, 64, 1, 6) == " UNDO ";
    EXPECT_EQ(notices, steps) << "every step shows its notice";
    EXPECT_EQ(device.frames.back().ms, 75u);
    start = device.now;
    Run(redoing);
    EXPECT_EQ(device.now - start, typedAhead ? 75u : steps * 75u);
    EXPECT_TRUE(ExactlyThePage(typed));
  }
}

TEST_F(HistoryTest, ANewStepAfterAnUndoDropsTheRedoSide) {
  Run(Keys{Text("ab"), Right, Text("cd"), AltU, AltU, Text("x")});
  device.frames.clear();
  Run(Keys{AltR});
  EXPECT_TRUE(FlashShown(device, " NOTHING TO REDO "));
  EXPECT_EQ(PageText(40, 12, 4), "x   ");
  // Keys that change nothing leave the redo side alone.
  Run(Keys{AltU, Left, Ext(scan::CtrlRight), Alt('C'), Esc, Alt('T'), Esc, AltR});
  EXPECT_EQ(PageText(40, 12, 4), "x   ");
  EXPECT_EQ(History.applied, 1u);
}

TEST_F(HistoryTest, ALongInsertRunMergesItsCellsAndStillUndoesExactly) {
  PaintPicture();
  const PageGrid before = Page;
  EditorState.cursorColumn = 1;
  EditorState.cursorRow = 7;
  Keys run;
  for (int i = 0; i < 3000; ++i) run.keys.push_back(Ch(static_cast<uint8_t>('A' + i % 26)));
  Run(Keys{run, Up});  // every key pushes the rest of row 7 along
  ASSERT_EQ(History.steps.size(), 1u);
  EXPECT_LE(StepCells(History.steps[0]), 80u);
  Run(Keys{AltU});
  EXPECT_TRUE(ExactlyThePage(before));
}

TEST_F(HistoryTest, TenThousandStepsAreKept) {
  const PageGrid blank = Page;
  for (int i = 0; i < 10'000; ++i) {
    BeginKeyStep(StepKind::Command);
    SetCell(static_cast<uint8_t>(1 + i % 80), static_cast<uint8_t>(1 + i / 80 % 24), 7, 0,
            static_cast<uint8_t>('a' + i % 26));
    EndKeyStep();
  }
  EXPECT_EQ(History.steps.size(), 10'000u);
  int undone = 0;
  while (UndoLastStep()) ++undone;
  EXPECT_EQ(undone, 10'000);
  EXPECT_TRUE(ExactlyThePage(blank));
}

// Opening a tall file over a full history: the room the Page will take in
// the history is made before the file is read, so that the full history, the
// Page and the page being read are never held all at once.
class HistoryOfFilesTest : public FilesTest {};

TEST_F(HistoryOfFilesTest, AnOpenMakesRoomForThePageItReplacesBeforeReading) {
  // Rows of letters no two alike side by side: each page kept takes the room of its cells.
  std::ofstream tall(dir / "TALL.HTC", std::ios::binary);
  for (int r = 1; r <= MaxPageHeight; ++r) {
    for (int c = 1; c < 80; ++c) tall << static_cast<char>('a' + (r + c) % 26);
    tall << "\r\n";
  }
  tall.close();
  // Opens of the tall file until the history is at its bound.
  for (int i = 0; i < 12; ++i) Run(Keys{Alt('O'), Text("TALL.HTC"), Enter});
  ASSERT_EQ(Page.height, MaxPageHeight);
  const size_t pageBytes = (static_cast<size_t>(MaxPageHeight) + 1) * PageColumns * sizeof(Cell);
  ASSERT_GT(History.bytes + pageBytes, HistoryByteLimit) << "the history is not full";
  const size_t steps = History.steps.size();
  MakeRoomForReplacedPage();
  EXPECT_LE(History.bytes + pageBytes, HistoryByteLimit);
  EXPECT_LT(History.steps.size(), steps);
  // What is left still undoes, opening after opening.
  size_t left = History.steps.size();
  for (size_t k = 0; k < left; ++k) ASSERT_TRUE(UndoLastStep());
  EXPECT_FALSE(UndoLastStep());
}

TEST_F(HistoryTest, TheOldestStepsGoBeyondTheMemoryLimit) {
  // Each step changes every cell of the page; a hundred more of them than the limit holds.
  const int stepCount = static_cast<int>(HistoryByteLimit / (1920 * sizeof(Cell))) + 100;
  std::vector<std::string> pages;
  for (int i = 0; i < stepCount; ++i) {
    BeginKeyStep(StepKind::Command);
    for (int r = 1; r <= 24; ++r)
      for (int c = 1; c <= 80; ++c)
        SetCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r), static_cast<uint8_t>(i % 16), 0,
                static_cast<uint8_t>(33 + (c + r + i) % 200));
    EndKeyStep();
    pages.push_back(HeartScreenBytes(Page));
  }
  EXPECT_LE(History.bytes, HistoryByteLimit);
  EXPECT_GT(History.bytes, HistoryByteLimit - 2 * StepBytes(History.steps.back()));
  size_t held = 0;
  for (const HistoryStep& step : History.steps) held += StepBytes(step);
  EXPECT_EQ(held, History.bytes);
  const int kept = static_cast<int>(History.steps.size());
  ASSERT_LT(kept, stepCount);
  // Every step still held undoes to the page before it, down to the oldest.
  for (int k = 1; k <= kept; ++k) {
    ASSERT_TRUE(UndoLastStep());
    ASSERT_EQ(HeartScreenBytes(Page), pages[stepCount - 1 - k]) << k << " undo";
    ASSERT_LE(History.bytes, HistoryByteLimit);
  }
  EXPECT_FALSE(UndoLastStep());
}

// Two places whose changes share a slot of the open step (rows 32 apart)
// still come out as one change each, first value before, last value after.
TEST_F(HistoryTest, PlacesThatShareASlotKeepTheirOwnChanges) {
  SetPageHeight(Page, 100);
  const PageGrid before = Page;
  BeginKeyStep(StepKind::Command);
  for (int i = 0; i < 3000; ++i) {
    const uint16_t row = i % 2 ? 1 : 33;
    SetPageCell(5, row, static_cast<uint8_t>(i % 16), 0, static_cast<uint8_t>('A' + i % 26));
  }
  EndKeyStep();
  const PageGrid after = Page;
  ASSERT_EQ(History.steps.size(), 1u);
  EXPECT_EQ(StepCells(History.steps[0]), 2u);
  ASSERT_TRUE(UndoLastStep());
  EXPECT_TRUE(ExactlyThePage(before));
  ASSERT_TRUE(RedoNextStep());
  EXPECT_TRUE(ExactlyThePage(after));
}

// A page of 60 rows with marks on rows 1, 30 and 60, the view from row 30.
void MakeTallPage() {
  SetPageHeight(Page, 60);
  SetPageCell(1, 1, 14, 1, 'T');
  SetPageCell(40, 30, 12, 0, 'M');
  SetPageCell(80, 60, 15, 3, 'B');
  SetViewTop(30);
  RepaintCells(1, 1, 80, 24, 'N');
}

TEST_F(HistoryTest, UndoOfClearingATallPageBringsBackItsRowsAndView) {
  MakeTallPage();
  EditorState.cursorRow = 5;  // page row 34
  const PageGrid before = Page;
  Run(Keys{Alt('C'), Enter});
  ASSERT_EQ(Page.height, 24);
  Run(Keys{AltU});
  EXPECT_TRUE(ExactlyThePage(before));
  EXPECT_EQ(Page.viewTop, 30);
  EXPECT_EQ(EditorState.cursorRow, 5);
  EXPECT_TRUE(ScreenShowsPage());
  Run(Keys{AltR});
  EXPECT_EQ(Page.height, 24);
  EXPECT_EQ(Page.viewTop, 1);
  EXPECT_EQ(Page.At(80, 24).character, ' ');
}

// A replaced page waits in the history as repeats of equal cells when they
// take less room than its cells: a sparse tall page takes a few bytes a row,
// and every undo and redo gives back exactly the page it replaced.
TEST_F(HistoryTest, AReplacedSparseTallPageIsKeptInItsRepeats) {
  SetPageHeight(Page, MaxPageHeight);
  for (int r = 1; r <= MaxPageHeight; r += 50) SetPageCell(static_cast<uint16_t>(1 + r % 80), static_cast<uint16_t>(r), 14, 1, '*');
  SetPageCell(80, MaxPageHeight, 15, 3, 'B');
  const PageGrid before = Page;
  const size_t cellBytes = before.cells.size() * sizeof(Cell);
  Run(Keys{Alt('C'), Enter});
  ASSERT_EQ(History.steps.size(), 1u);
  EXPECT_LT(StepBytes(History.steps[0]), cellBytes / 100);
  for (int round = 0; round < 2; ++round) {
    Run(Keys{AltU});
    EXPECT_TRUE(ExactlyThePage(before));
    EXPECT_TRUE(ScreenShowsPage());
    EXPECT_LT(StepBytes(History.steps[0]), 10'000u) << "the blank page on the other side";
    Run(Keys{AltR});
    EXPECT_EQ(Page.height, MinPageHeight);
    EXPECT_LT(StepBytes(History.steps[0]), cellBytes / 100);
    EXPECT_EQ(History.bytes, StepBytes(History.steps[0]));
  }
  // A page whose cells are each unlike the next is kept as its cells.
  Restart();
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) SetPageCell(static_cast<uint16_t>(c), static_cast<uint16_t>(r), 7, 0, static_cast<uint8_t>('a' + (r + c) % 26));
  const PageGrid dense = Page;
  Run(Keys{Alt('C'), Enter});
  EXPECT_GE(StepBytes(History.steps[0]), dense.cells.size() * sizeof(Cell));
  EXPECT_LT(StepBytes(History.steps[0]), dense.cells.size() * sizeof(Cell) + 1000);
  Run(Keys{AltU});
  EXPECT_TRUE(ExactlyThePage(dense));
}

TEST_F(HistoryTest, LineCommandsOverATallPageUndoExactly) {
  for (const Keys& keys : {Keys{Alt('Y')}, Keys{Alt('I')}, Keys{Ext(scan::AltMinus)}}) {
    Restart();
    MakeTallPage();
    PaintPicture();  // on the rows in view
    EditorState.cursorRow = 3;
    const PageGrid before = Page;
    Run(keys);
    ASSERT_FALSE(ExactlyThePage(before));
    Run(Keys{AltU});
    EXPECT_TRUE(ExactlyThePage(before));
    EXPECT_TRUE(ScreenShowsPage());
  }
}

// A load replaces the page; changes after it in the same step go with it,
// the page before the step on one side and the last values on the other.
TEST_F(HistoryTest, ChangesAfterALoadInOneStepMergeWithIt) {
  PaintPicture();
  const PageGrid before = Page;
  BeginKeyStep(StepKind::Command);
  PageGrid loaded;
  for (int c = 1; c <= 80; ++c) loaded(c, 3) = Cell{14, 1, 'L'};
  const std::string name = EditorState.fileName;
  ReplacePage(std::move(loaded), &name);
  SetCell(10, 3, 12, 0, 'x');  // a loaded cell, changed again
  SetCell(10, 20, 12, 0, 'y');  // a cell the load blanked
  EndKeyStep();
  const PageGrid after = Page;
  ASSERT_TRUE(UndoLastStep());
  EXPECT_TRUE(ExactlyThePage(before));
  ASSERT_TRUE(RedoNextStep());
  EXPECT_TRUE(ExactlyThePage(after));
}

class HistoryLoadTest : public FilesTest {};

TEST_F(HistoryLoadTest, UndoOfATallLoadGivesBackTheShortPageAndRedoTheTallOne) {
  MakeTallPage();
  const PageGrid tall = Page;
  WriteHostFile(dir / "tall.htc", HeartScreenBytes(Page));
  ClearPage();
  StartEditing();
  Run(Keys{Text("short")});
  const PageGrid work = Page;
  Run(Keys{Alt('L'), Text("tall.htc"), Enter});
  ASSERT_EQ(Page.height, 60);
  Run(Keys{Ext(scan::AltPgDn), AltU});
  EXPECT_TRUE(ExactlyThePage(work));
  EXPECT_EQ(Page.viewTop, 1);
  EXPECT_TRUE(ScreenShowsPage());
  Run(Keys{AltR});
  EXPECT_TRUE(ExactlyThePage(tall));
  EXPECT_EQ(Page.viewTop, 1);
}

TEST_F(HistoryLoadTest, UndoOfALoadBringsBackTheUnsavedPageAndItsName) {
  SetCell(1, 1, 14, 1, 'H');
  SetCell(80, 24, 15, 3, '#');
  const PageGrid picture = Page;
  WriteHostFile(dir / "cat.htc", HeartScreenBytes(Page));
  ClearPage();
  SetCell(1, 1, 14, 1, 'H');  // a cell the load leaves as it was
  RepaintCells(1, 1, 80, 24, 'N');
  StartEditing();
  EditorState.fileName = "WORK.HTC";
  Run(Keys{Text("unsaved"), Right});
  const PageGrid work = Page;
  Run(Keys{Alt('L'), Text("cat.htc"), Enter});
  ASSERT_EQ(EditorState.fileName, "CAT.HTC");
  ASSERT_TRUE(SamePage(Page, picture));

  Run(Keys{AltU});
  EXPECT_TRUE(ExactlyThePage(work));
  EXPECT_TRUE(ScreenShowsPage());
  EXPECT_EQ(EditorState.fileName, "WORK.HTC");
  EXPECT_EQ(ScreenText(34, 25, 12), "WORK.HTC    ");
  EXPECT_EQ(EditorState.cursorColumn, 48);

  Run(Keys{AltR});
  EXPECT_TRUE(SamePage(Page, picture));
  EXPECT_EQ(EditorState.fileName, "CAT.HTC");
  EXPECT_EQ(ScreenText(34, 25, 12), "CAT.HTC     ");
  // The typing before the load is a step of its own, under the load.
  Run(Keys{AltU, AltU});
  EXPECT_EQ(Page(40, 12).character, ' ');
  EXPECT_EQ(EditorState.fileName, "WORK.HTC");
}

// A step keeps the values the page does not show; blank ones take no room.
TEST_F(HistoryLoadTest, ALoadOverABlankPageTakesAlmostNoRoomUntilItIsUndone) {
  // No two cells side by side alike: the page kept takes the room of its cells.
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c)
      SetCell(static_cast<uint8_t>(c), static_cast<uint8_t>(r), 14, 1, static_cast<uint8_t>('A' + (r + c) % 26));
  const PageGrid full = Page;
  WriteHostFile(dir / "full.htc", HeartScreenBytes(Page));
  ClearPage();
  RepaintCells(1, 1, 80, 24, 'N');
  Run(Keys{Alt('L'), Text("full.htc"), Enter});
  ASSERT_EQ(History.steps.size(), 1u);
  EXPECT_LT(StepBytes(History.steps[0]), 1000u);
  Run(Keys{AltU});
  EXPECT_GE(StepBytes(History.steps[0]), 1920 * sizeof(Cell));
  EXPECT_EQ(History.bytes, StepBytes(History.steps[0]));
  EXPECT_EQ(ScreenChar(1, 1), ' ');
  Run(Keys{AltR});
  EXPECT_LT(StepBytes(History.steps[0]), 1000u);
  EXPECT_TRUE(ExactlyThePage(full));
  EXPECT_TRUE(ScreenShowsPage());
}

TEST_F(HistoryLoadTest, SavingAndViewingAreNoStepsAndKeepTheRedoSide) {
  Run(Keys{Text("ab"), Right, Text("cd"), AltU});
  const std::string shown = HeartScreenBytes(Page);
  Run(Keys{Alt('S'), Text("work.htc"), Enter, Text("h")});
  EXPECT_EQ(ReadHostFile(dir / "WORK.HTC"), shown);  // the page as it is, not as it was
  Run(Keys{Alt('V'), Text("work.htc"), Enter, Space, Text("DONE!"), Enter});
  ASSERT_EQ(ScreenText(40, 12, 5), "ab   ");
  Run(Keys{AltR});
  EXPECT_EQ(ScreenText(40, 12, 5), "ab cd");
}

TEST_F(HistoryLoadTest, ACancelledLoadIsNoStep) {
  Run(Keys{Text("ab"), Alt('L'), Text("DONE!"), Enter, AltU});
  EXPECT_EQ(Page(40, 12).character, ' ');
  EXPECT_EQ(History.applied, 0u);
}

}  // namespace
}  // namespace tintbox::testing
