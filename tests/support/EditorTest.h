// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fixture of the program's tests: a fresh console on a scripted device,
// a fresh Page, EditorState, key table and random seed.
#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "support/ScriptedDevice.h"

namespace tintbox::testing {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // A fresh device and a fresh start within one test, for tables of cases.
  void Restart() {
    device = ScriptedDevice{};
    SetUp();
  }

  // Draws the editing screen as the program does after start-up, then
  // forgets the frames and tones of doing so.
  void StartEditing();
  // The editing cursor at a screen column and row.
  static void Place(int column, int row) {
    EditorState.cursorColumn = static_cast<uint8_t>(column);
    EditorState.cursorRow = static_cast<uint8_t>(row);
  }
  // Feeds the keys to the main loop and runs it until they are used up.
  void Run(const Keys& keys);
  // Runs any procedure with the keys queued; stops when they run out.
  template <typename F>
  void RunWith(const Keys& keys, F&& procedure) {
    device.Push(keys);
    try {
      procedure();
    } catch (const OutOfKeys&) {
    }
  }

  ScriptedDevice device;
};

// The same, with the editing screen drawn before each test.
class EditingScreenTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    StartEditing();
  }
};

// What video memory holds at a 1-based screen position.
uint8_t ScreenChar(int column, int row);
uint8_t ScreenAttr(int column, int row);
// Characters of a screen row from a column, for a length.
std::string ScreenText(int column, int row, int length);
// The same, from a frame the device recorded.
std::string FrameText(const ScreenImage& screen, int column, int row, int length);
uint8_t FrameAttr(const ScreenImage& screen, int column, int row);
inline uint8_t Attr(uint8_t fore, uint8_t back) { return static_cast<uint8_t>(back << 4 | fore); }

}  // namespace tintbox::testing
