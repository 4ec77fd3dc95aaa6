// SPDX-License-Identifier: GPL-2.0-or-later
// The cells the console marks as written since the last frame, and the
// renderer that compares only those: every frame must come out exactly as
// from a renderer that compares every cell, whatever the program draws and
// however the console is put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Console.h"
#include "console/TextWindows.h"
#include "editor/EditorState.h"
#include "editor/Random.h"
#include "support/ScriptedDevice.h"
#include "terminal/Renderer.h"
#include "ui/Program.h"

namespace tintbox::testing {
namespace {

// Renders every frame twice: as shown, and with its damage unknown.
class TwoRenderers final : public ConsoleDevice {
 public:
  explicit TwoRenderers(RendererOptions options) : damaged_(options), whole_(options) {}
  void Show(const ScreenImage& screen) override {
    std::string a, b;
    damaged_.Render(screen, true, a);
    ScreenImage copy = screen;
    copy.damageSince = NoFrame;
    whole_.Render(copy, true, b);
    ++frames;
    if (a != b) ++differing;
    if (a != b && firstDiffering < 0) firstDiffering = static_cast<int>(frames);
  }
  Key WaitKey() override {
    if (keys.empty()) throw OutOfKeys{};
    Key key = keys.front();
    keys.erase(keys.begin());
    return key;
  }
  bool KeyWaiting() override { return false; }
  void Sleep(unsigned) override {}
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void SetTypematic(uint8_t) override {}
  [[noreturn]] void End(int code) override { throw ProgramEnded{code}; }

  std::vector<Key> keys;
  unsigned frames = 0, differing = 0;
  int firstDiffering = -1;

 private:
  Renderer damaged_, whole_;
};

TEST(RowDamageTest, WritesMarkTheirCellsAndAFrameForgetsThem) {
  ScriptedDevice device;
  StartConsole(device);
  for (const RowDamage& row : Console.screen.damage) EXPECT_TRUE(row.first == 0 && row.last == ScreenColumns - 1);
  ShowScreen();
  const uint32_t first = Console.screen.frame;
  EXPECT_EQ(device.shown.frame, first);
  EXPECT_EQ(Console.screen.damageSince, first);
  for (const RowDamage& row : Console.screen.damage) EXPECT_GT(row.first, row.last) << "damage left after a frame";

  GotoXY(10, 3);
  WriteString("ab");
  WriteTextAt(40, 7, "xyz", 0x1E);  // a text window's own write, 1-based
  ShowScreen();
  EXPECT_EQ(device.shown.damageSince, first);
  EXPECT_EQ(device.shown.frame, first + 1);
  for (int y = 0; y < ScreenRows; ++y) {
    const RowDamage& row = device.shown.damage[static_cast<size_t>(y)];
    if (y == 2) {
      EXPECT_EQ(row.first, 9);
      EXPECT_EQ(row.last, 10);
    } else if (y == 6) {
      EXPECT_EQ(row.first, 39);
      EXPECT_EQ(row.last, 41);
    } else {
      EXPECT_GT(row.first, row.last) << "row " << y;
    }
  }
}

// A console put back as it was (a question asked over the screen and taken
// away) shows cells that no write marked: its next frame must be compared whole.
TEST(RowDamageTest, AConsolePutBackIsDrawnRight) {
  TwoRenderers device(RendererOptions{});
  StartConsole(device);
  ShowScreen();
  const ConsoleState saved = Console;
  SetTextAttribute(0x4F);
  GotoXY(20, 10);
  WriteString("A question over the screen");
  ShowScreen();
  Console = saved;
  ShowScreen();
  GotoXY(1, 1);
  WriteString("after");
  ShowScreen();
  EXPECT_EQ(device.frames, 4u);
  EXPECT_EQ(device.differing, 0u) << "frame " << device.firstDiffering;
}

TEST(RowDamageTest, TheProgramsFramesComeOutAsIfEveryCellWereCompared) {
  for (bool trueColor : {false, true}) {
    TwoRenderers device(RendererOptions{trueColor, true, false, false});
    const Keys script{Space,
                      Text("Typing, moves and dialogs"),
                      Home, Down, Down, Right, Right, Up, PgDn, PgUp,
                      Alt('A'), Right, Down, Esc,          // the colour dialog
                      F(1), Esc,                           // help
                      Alt('B'), Space, Down, Down, End, Space, Ch('F'), Ch('C'), Ch(0xB1),
                      Alt('U'), Alt('R'),
                      Alt('L'), Esc,                       // the load dialog
                      Alt('X'), Ch('N'),                   // the exit question, answered no
                      Ext(scan::CtrlRight), Ch('#'), Ext(scan::CtrlLeft), Ch('#'),
                      Alt('C'), Ch('Y')};                  // clear the page
    device.keys = script.keys;
    EditorState = EditorStateRecord{};
    RandomSeed = 0;
    try {
      RunProgram(device);
    } catch (const OutOfKeys&) {
    } catch (const ProgramEnded&) {
    }
    EXPECT_GT(device.frames, 30u);
    EXPECT_EQ(device.differing, 0u) << "frame " << device.firstDiffering << (trueColor ? ", 24-bit" : "");
  }
}

}  // namespace
}  // namespace tintbox::testing
