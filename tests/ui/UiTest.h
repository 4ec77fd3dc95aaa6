// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared by the menu, help and title tests: a busy editing screen and an
// exact record of the console to compare against.
#include "support/EditorTest.h"

namespace tintbox::testing {

struct ConsoleSnapshot {
  ScreenImage screen;
  uint8_t textAttr;
  uint8_t window[4];
};

ConsoleSnapshot TakeSnapshot();
void ExpectSameConsole(const ConsoleSnapshot& before, const ConsoleSnapshot& after);

class UiTest : public EditorTest {
 protected:
  // Fills the page with characters in many colours, draws it and the status line.
  void PaintBusyPage();
};

}  // namespace tintbox::testing
