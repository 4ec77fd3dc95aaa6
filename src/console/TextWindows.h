// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pop-up windows over video memory: window state save and restore, window
// text save and restore, fills, direct writes with an explicit attribute and
// framing. Positions are 1-based and relative to the current window.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tintbox {

// Window corners (zero-based column, row), cursor in the window (1-based), attribute.
struct WindowState {
  uint8_t left, top, right, bottom;
  uint8_t cursorColumn, cursorRow;
  uint8_t attribute;
};

// Top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
using FrameChars = std::array<uint8_t, 8>;
constexpr FrameChars SingleFrame = {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9};

using WindowText = std::vector<uint8_t>;

void SaveWindowState(WindowState& state);
void RestoreWindowState(const WindowState& state);
uint16_t WindowBytes();
void SaveWindowText(WindowText& buffer);
void RestoreWindowText(const WindowText& buffer);
void FillWindow(uint8_t character, uint8_t attribute);
void WriteTextAt(int column, int row, std::string_view text, uint8_t attribute);
void WriteCharAt(int column, int row, int count, uint8_t character, uint8_t attribute);
void FrameWindow(std::string_view title, const FrameChars& frame, uint8_t titleAttribute, uint8_t frameAttribute);
void UnframeWindow();

// A pop-up's save record: what it covers and the window state before it.
struct PopUp {
  WindowState state;
  WindowText text;
};

// Saves the window state, sets the window to the rectangle (1-based screen
// positions) and saves what it covers.
void OpenPopUp(PopUp& popUp, int left, int top, int right, int bottom);
// Puts back what the pop-up covered (unframing first when it was framed),
// restores the window state and sets the full-screen window.
void ClosePopUp(PopUp& popUp, bool framed);

// The whole screen saved with the window state, for dialogs and help screens.
void SaveScreen(PopUp& save);
void RestoreScreen(PopUp& save);

}  // namespace tintbox
