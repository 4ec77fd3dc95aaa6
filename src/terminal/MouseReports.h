// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What terminals send for the mouse, in the three forms the device can get:
// SGR's CSI < b ; x ; y M (a release ends in m), urxvt's CSI b ; x ; y M
// and the first form, CSI M followed by three bytes. In each, b is a button
// code: the button in its low two bits, Shift 4, Alt 8, Ctrl 16, a move 32,
// the wheel 64 and the extra buttons 128; urxvt's and the first form add 32
// to it, and the first form adds 32 to the cell as well.
#include <cstddef>
#include <string_view>

#include "console/Mouse.h"

namespace tintbox {

// The parameters of an SGR report (after its '<') with its final byte. False
// when they are not a report's: no such key exists, and nothing is typed.
bool ReadSgrMouse(std::string_view parameters, unsigned char final, MouseReport& report);
// urxvt's report: its three numbers.
bool ReadUrxvtMouse(int code, int column, int row, MouseReport& report);
// The first form: the three bytes after CSI M.
MouseReport ReadX10Mouse(const unsigned char bytes[3]);
constexpr size_t X10ReportLength = 6;

// A report's length at p, which begins ESC [, when it is one of the forms
// above; 0 when it is none; and with partial set, nothing yet when its end is
// still to come. Pasted text is read with it, so that a report that comes in
// the middle of a paste is dropped and not pasted.
size_t MouseReportLength(const unsigned char* p, size_t n, bool& partial);

}  // namespace tintbox
