// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/joint/JointScreen.h"

#include <string>
#include <string_view>

#include "cli/joint/JointCanvas.h"
#include "cli/joint/JointRecord.h"
#include "console/TextWindows.h"
#include "editor/MainLoop.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "net/WebSocketServer.h"

namespace tintbox {

namespace {

// Puts the others' cursors, the notice, the nicks and the joint's label on the screen.
// DecorateJointScreen changes just the ScreenImage it is handed, and does nothing unless
// MainLoopWaiting is set. The functions that draw on the console itself go through KeepingConsole,
// so the loop in charge finds its window state and cursor shape again. A changed cell that arrives
// while the main loop is not waiting sets Joint.screenStale, and RepaintJointView clears it after
// drawing the view.
uint16_t Reversed(uint16_t cell) {
  const uint8_t attr = static_cast<uint8_t>(cell >> 8);
  const uint8_t fore = attr & 0x0F, back = (attr >> 4) & 0x07;
  // The background has three bits here, so a bright foreground loses its intensity when it becomes
  // the background, and bit 7 ends up clear: 0x1E (fore 14, back 1) becomes 0x61.
  return static_cast<uint16_t>((cell & 0xFF) | (static_cast<uint16_t>(back | ((fore & 0x07) << 4)) << 8));
}

void PutText(ScreenImage& shown, int row, int column, int width, std::string_view text, uint8_t attr) {
  for (int i = 0; i < width; ++i) {
    // Text shorter than the width is padded with spaces, which wipes what the row showed before;
    // longer text is cut.
    const uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[static_cast<size_t>(i)]) : ' ';
    shown.cells[static_cast<size_t>(row * ScreenColumns + column + i)] = static_cast<uint16_t>(ch | (attr << 8));
  }
}

std::string NicksLine() {
  std::string line = " " + JointName() + ":";
  int watchers = 0;
  for (const auto& [id, p] : Joint.people) {
    if (!p.nick) {
      ++watchers;
      continue;
    }
    line += " " + *p.nick;
    if (p.status == net::UserStatus::Idle) line += " (idle)";
    if (p.status == net::UserStatus::Away) line += " (away)";
  }
  if (watchers > 0) line += ", " + std::to_string(watchers) + " watching";
  return line;
}

// Draws page cells without disturbing the cursor, window and colours that
// the loop in charge has set.
template <typename F>
void KeepingConsole(F draw) {
  WindowState state;
  SaveWindowState(state);
  const uint16_t shape = Console.screen.cursorShape;
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  draw();
  RestoreWindowState(state);
  Console.screen.cursorShape = shape;
}

}  // namespace

void DecorateJointScreen(ScreenImage& shown) {
  if (!MainLoopWaiting) return;
  for (const auto& [id, p] : Joint.people) {
    // A negative x means there is no cursor to show; HideCursor sets it to -1.
    if (id == Joint.id || p.x < 0) continue;
    // p.y counts from 0 and viewTop from 1: y 10 with viewTop 5 gives screen row 6.
    const int row = p.y + 1 - Page.viewTop;      // zero-based screen row
    const int column = p.x + 1 - Page.viewLeft;  // and column
    if (row < 0 || row >= ViewRows || column < 0 || column >= ViewedColumns()) continue;
    const int index = row * ScreenColumns + column;
    if (Joint.device != nullptr && Joint.device->DrawsOutlines()) {
      shown.outlined.push_back(static_cast<uint16_t>(index));
    } else {
      uint16_t& cell = shown.cells[static_cast<size_t>(index)];
      cell = Reversed(cell);
    }
  }
  const int status = ScreenRows - 1;
  // The row's first cell lends its colours to the text put over it.
  const uint8_t attr = static_cast<uint8_t>(shown.cells[static_cast<size_t>(status * ScreenColumns)] >> 8);
  if (net::NowMs() < Joint.noticeUntilMs) {
    PutText(shown, status, 0, ScreenColumns, " " + Joint.notice, attr);
  } else if (Joint.nicksLine) {
    PutText(shown, status, 0, ScreenColumns, Utf8ToCp437(NicksLine()), attr);
  } else {
    constexpr int NameColumn = 33, NameWidth = 12;
    PutText(shown, status, NameColumn, NameWidth, JointLabel(), attr);
  }
}

std::string JointLabel() {
  return Utf8ToCp437(Joint.welcomed ? JointName().substr(0, 8) + " " + std::to_string(PeopleInJoint()) : "OFFLINE");
}

void KeepJointLabel() {
  static std::string written;
  // Compared with the label last written, so an unchanged one costs no drawing.
  if (JointLabel() == written) return;
  written = JointLabel();
  KeepingConsole([] { RefreshStatus('3'); });
}

void NicksCommand(uint8_t) { Joint.nicksLine = !Joint.nicksLine; }

void RepaintJointView() {
  KeepingConsole([] { RepaintCells(1, 1, ViewColumns, ViewRows, 'N'); });
  Joint.screenStale = false;
}

void ShowJointCell(int column, int pageRow) {
  const int row = pageRow + 1 - Page.viewTop, shownColumn = column + 1 - Page.viewLeft;
  if (row < 1 || row > ViewRows || shownColumn < 1 || shownColumn > ViewedColumns()) return;
  if (MainLoopWaiting) KeepingConsole([&] { DrawCell(shownColumn, row); });
  else Joint.screenStale = true;
}

}  // namespace tintbox
