// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The mouse, as the program sees it. A device describes what the mouse did
// in its own terms (a button, pressed, let go or moved, at a cell of the
// screen, with the modifier keys) and takes from here the key that carries it
// through the one key queue, beside the keys typed around it. Only the left
// button and the wheel have a use; Shift turns the wheel sideways.
//
// A mouse key is an extended key (its character is 0) marked KeyMouse in its
// flags. The console never hands it to a loop that reads keys only, so no
// mouse event can ever type a character or act as a key.
#include <cstdint>

#include "console/ConsoleDevice.h"

namespace tintbox {

constexpr uint8_t KeyMouse = 4;  // a Key flag beside KeyPasted and KeyPasteStart

// Other: a mouse's extra buttons. None: a release that does not say which
// button, or a move with no button held.
enum class MouseButton : uint8_t { Left, Middle, Right, Other, WheelUp, WheelDown, WheelLeft, WheelRight, None };
enum class MouseMotion : uint8_t { Press, Release, Move };

// What a device read: a terminal's report or a window's event. The cell is
// 1-based and may lie anywhere, off the screen too.
struct MouseReport {
  MouseButton button = MouseButton::Left;
  MouseMotion motion = MouseMotion::Press;
  int column = 1;
  int row = 1;
  uint8_t modifiers = 0;  // ModShift, ModAlt, ModCtrl of console/Keyboard.h
};

enum class MouseAction : uint8_t { Press, Drag, Release, WheelUp, WheelDown, WheelLeft, WheelRight };

// What the program acts on. The cell is a screen cell, 1-based; a press or a
// release off the screen has column and row 0, and so has the wheel, which
// moves the view wherever the pointer is. A drag off the screen keeps to its
// nearest cell.
struct MouseEvent {
  MouseAction action = MouseAction::Press;
  uint8_t column = 0;
  uint8_t row = 0;
};

// The key for the report, or no key ({0, 0}) when the program has no use for
// it: the middle and right buttons, a move with no button held.
Key MouseKeyFor(const MouseReport& report);
Key MouseKey(MouseEvent event);
inline bool IsMouseKey(Key key) { return key.ch == 0 && (key.flags & KeyMouse) != 0; }
MouseEvent MouseEventOf(Key key);

inline bool IsWheel(MouseAction action) { return action >= MouseAction::WheelUp; }
inline bool OnScreen(const MouseEvent& event) { return event.column != 0; }

}  // namespace tintbox
