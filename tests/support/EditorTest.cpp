// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/EditorTest.h"

#include "editor/MainLoop.h"
#include "editor/Random.h"
#include "editor/StatusLine.h"
#include "ui/Program.h"

namespace tintbox::testing {

void EditorTest::SetUp() { StartFreshProgram(device); }

void EditorTest::StartEditing() {
  RefreshStatus('A');
  device.frames.clear();
  device.tones.clear();
}

void EditorTest::Run(const Keys& keys) {
  RunWith(keys, [] { MainLoop(); });
}

uint8_t ScreenChar(int column, int row) { return static_cast<uint8_t>(VideoCell(column - 1, row - 1) & 0xFF); }
uint8_t ScreenAttr(int column, int row) { return static_cast<uint8_t>(VideoCell(column - 1, row - 1) >> 8); }

std::string ScreenText(int column, int row, int length) { return FrameText(Console.screen, column, row, length); }

std::string FrameText(const ScreenImage& screen, int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= ScreenColumns; ++c)
    text += static_cast<char>(screen.cells[(row - 1) * ScreenColumns + c - 1] & 0xFF);
  return text;
}

uint8_t FrameAttr(const ScreenImage& screen, int column, int row) {
  return static_cast<uint8_t>(screen.cells[(row - 1) * ScreenColumns + column - 1] >> 8);
}

}  // namespace tintbox::testing
