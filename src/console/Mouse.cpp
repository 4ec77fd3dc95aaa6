// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Mouse.h"

#include "console/Keyboard.h"

namespace tintbox {

namespace {

// A mouse key keeps the key's three bytes: its flags hold KeyMouse, the kind
// of event in two bits and the top three bits of a number whose low eight are
// the scan byte. For a press, a drag or a release that number is the screen
// cell, (row - 1) * 80 + column, or OffScreen; for the wheel it is 1 + the
// direction. The number is never 0, so that a mouse key is never mistaken for
// no key.
enum Kind : uint8_t { PressKind, DragKind, ReleaseKind, WheelKind };
constexpr int KindShift = 3, NumberShift = 5;
constexpr int OffScreen = ScreenCells + 1;
static_assert(OffScreen < 1 << (8 + 8 - NumberShift), "every cell of the screen has its number");
static_assert((KeyMouse & (KeyPasted | KeyPasteStart)) == 0 && KeyMouse < 1 << KindShift);

constexpr int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

bool OnTheScreen(int column, int row) {
  return column >= 1 && column <= ScreenColumns && row >= 1 && row <= ScreenRows;
}

Key Packed(Kind kind, int number) {
  return Key{0, static_cast<uint8_t>(number & 0xFF),
             static_cast<uint8_t>(KeyMouse | kind << KindShift | (number >> 8) << NumberShift)};
}

}  // namespace

Key MouseKey(MouseEvent event) {
  if (IsWheel(event.action))
    return Packed(WheelKind, 1 + static_cast<int>(event.action) - static_cast<int>(MouseAction::WheelUp));
  const Kind kind = event.action == MouseAction::Press  ? PressKind
                    : event.action == MouseAction::Drag ? DragKind
                                                        : ReleaseKind;
  const int cell = OnTheScreen(event.column, event.row) ? (event.row - 1) * ScreenColumns + event.column : OffScreen;
  return Packed(kind, cell);
}

MouseEvent MouseEventOf(Key key) {
  const int number = key.scan | (key.flags >> NumberShift) << 8;
  const int kind = (key.flags >> KindShift) & 3;
  if (kind == WheelKind)
    return MouseEvent{static_cast<MouseAction>(static_cast<int>(MouseAction::WheelUp) + ((number - 1) & 3))};
  const MouseAction action = kind == PressKind  ? MouseAction::Press
                             : kind == DragKind ? MouseAction::Drag
                                                : MouseAction::Release;
  if (number == 0 || number > ScreenCells) return MouseEvent{action};
  return MouseEvent{action, static_cast<uint8_t>((number - 1) % ScreenColumns + 1),
                    static_cast<uint8_t>((number - 1) / ScreenColumns + 1)};
}

Key MouseKeyFor(const MouseReport& report) {
  const bool shift = (report.modifiers & ModShift) != 0;
  switch (report.button) {
    case MouseButton::WheelUp:
      if (report.motion != MouseMotion::Press) return Key{};
      return MouseKey({shift ? MouseAction::WheelLeft : MouseAction::WheelUp});
    case MouseButton::WheelDown:
      if (report.motion != MouseMotion::Press) return Key{};
      return MouseKey({shift ? MouseAction::WheelRight : MouseAction::WheelDown});
    case MouseButton::WheelLeft:
    case MouseButton::WheelRight:
      if (report.motion != MouseMotion::Press) return Key{};
      return MouseKey({report.button == MouseButton::WheelLeft ? MouseAction::WheelLeft : MouseAction::WheelRight});
    case MouseButton::Left: break;
    case MouseButton::None:
      // Terminals that cannot say which button went up say none.
      if (report.motion == MouseMotion::Release) break;
      return Key{};
    default: return Key{};
  }
  auto cell = [](int value, int last) { return static_cast<uint8_t>(Clamp(value, 1, last)); };
  switch (report.motion) {
    case MouseMotion::Move:
      // A drag off the screen keeps to the nearest cell, as a pointer held
      // against the screen's edge would.
      return MouseKey({MouseAction::Drag, cell(report.column, ScreenColumns), cell(report.row, ScreenRows)});
    case MouseMotion::Press:
    case MouseMotion::Release: {
      const MouseAction action = report.motion == MouseMotion::Press ? MouseAction::Press : MouseAction::Release;
      if (!OnTheScreen(report.column, report.row)) return MouseKey({action});
      return MouseKey({action, static_cast<uint8_t>(report.column), static_cast<uint8_t>(report.row)});
    }
  }
  return Key{};
}

}  // namespace tintbox
