// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/MouseReports.h"

#include <array>

#include "console/Keyboard.h"
#include "terminal/KeySequences.h"

namespace tintbox {

namespace {

constexpr int ShiftBit = 4, AltBit = 8, CtrlBit = 16, MoveBit = 32, WheelBit = 64, ExtraBit = 128;
constexpr int X10Offset = 32;  // added to the first form's numbers, and to urxvt's button code

// The button of the low two bits, for the plain buttons and for the wheel.
constexpr std::array<MouseButton, 4> Buttons = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                                MouseButton::None};
constexpr std::array<MouseButton, 4> WheelButtons = {MouseButton::WheelUp, MouseButton::WheelDown,
                                                     MouseButton::WheelLeft, MouseButton::WheelRight};

MouseReport ReportFor(int code, bool released, int column, int row) {
  MouseReport report;
  if (code & ExtraBit) {
    report.button = MouseButton::Other;
  } else if (code & WheelBit) {
    report.button = WheelButtons[code & 3];
  } else {
    report.button = Buttons[code & 3];
  }
  report.motion = released ? MouseMotion::Release : (code & MoveBit) ? MouseMotion::Move : MouseMotion::Press;
  // The first form and urxvt say only that some button went up.
  if (report.button == MouseButton::None && report.motion == MouseMotion::Press) report.motion = MouseMotion::Release;
  report.column = column;
  report.row = row;
  report.modifiers = static_cast<uint8_t>(((code & ShiftBit) ? ModShift : 0) | ((code & AltBit) ? ModAlt : 0) |
                                          ((code & CtrlBit) ? ModCtrl : 0));
  return report;
}

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

}  // namespace

bool ReadSgrMouse(std::string_view parameters, unsigned char final, MouseReport& report) {
  if (final != 'M' && final != 'm') return false;
  CsiFields fields;
  if (!ReadCsiFields(parameters, fields) || fields.count != 3) return false;
  const int code = fields.Get(0, 0), column = fields.Get(1, 0), row = fields.Get(2, 0);
  if (code < 0 || code > 255 || column < 0 || row < 0) return false;
  report = ReportFor(code, final == 'm', column, row);
  return true;
}

bool ReadUrxvtMouse(int code, int column, int row, MouseReport& report) {
  code -= X10Offset;
  if (code < 0 || code > 255 || column < 0 || row < 0) return false;
  report = ReportFor(code, false, column, row);
  return true;
}

MouseReport ReadX10Mouse(const unsigned char bytes[3]) {
  // A cell past 223 has no byte; terminals send 0 or wrap, and either is
  // read as off the screen or as a cell there, never as text.
  const int code = bytes[0] >= X10Offset ? bytes[0] - X10Offset : bytes[0];
  return ReportFor(code, false, bytes[1] - X10Offset, bytes[2] - X10Offset);
}

size_t MouseReportLength(const unsigned char* p, size_t n, bool& partial) {
  partial = false;
  if (n < 3) {
    partial = true;
    return 0;
  }
  if (p[2] == 'M') {
    if (n < X10ReportLength) partial = true;
    return n < X10ReportLength ? 0 : X10ReportLength;
  }
  const bool sgr = p[2] == '<';
  if (!sgr && !IsDigit(p[2])) return 0;
  size_t j = sgr ? 3 : 2;
  int separators = 0;
  for (; j < n && j < MaxSequence; ++j) {
    if (IsDigit(p[j])) continue;
    if (p[j] != ';') break;
    ++separators;
  }
  if (j == n && j < MaxSequence) {
    partial = true;
    return 0;
  }
  if (separators != 2 || j >= n) return 0;
  if (p[j] == 'M' || (sgr && p[j] == 'm')) return j + 1;
  return 0;
}

}  // namespace tintbox
