// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/TerminalEscapes.h"

#include "console/Colors.h"
#include "terminal/CursorMoves.h"

namespace tintbox {

namespace {

void AppendRgb(bool fore, const RgbColor& rgb, std::string& out) {
  out += fore ? "38;2;" : "48;2;";
  AppendDecimal(rgb.red, out);
  out += ';';
  AppendDecimal(rgb.green, out);
  out += ';';
  AppendDecimal(rgb.blue, out);
}

}  // namespace

void AppendColor(bool fore, uint8_t color, bool trueColor, std::string& out) {
  if (trueColor) {
    AppendRgb(fore, VgaPalette[color], out);
  } else if (fore) {
    AppendDecimal((color < 8 ? 30 : 90) + SgrColorIndex(color & 7), out);
  } else {
    AppendDecimal((color < 8 ? 40 : 100) + SgrColorIndex(color & 7), out);
  }
}

void AppendAttributeChange(int from, uint8_t attr, const SgrStyle& style, std::string& out) {
  if (from == attr) return;
  const uint8_t backBits = BackgroundBits(style.brightBackgrounds);
  out += "\x1b[";
  bool first = true;
  auto separate = [&] {
    if (!first) out += ';';
    first = false;
  };
  bool all = from < 0;
  if (all) {
    out += '0';
    first = false;
  }
  // With bright backgrounds bit 7 is the background's, and nothing blinks.
  if (!style.brightBackgrounds && (all ? (attr & 0x80) != 0 : ((attr ^ from) & 0x80) != 0)) {
    separate();
    out += (attr & 0x80) ? "5" : "25";
  }
  if (all || ((attr ^ from) & 0x0F) != 0) {
    separate();
    AppendColor(true, attr & 0x0F, style.trueColor, out);
  }
  if (all || ((attr ^ from) & backBits) != 0) {
    separate();
    AppendColor(false, static_cast<uint8_t>((attr & backBits) >> 4), style.trueColor, out);
  }
  out += 'm';
}

void AppendOwnColorPen(const OwnColors& own, const SgrStyle& style, std::string& out) {
  const uint8_t attr = static_cast<uint8_t>(own.word >> 8);
  out += "\x1b[0;";
  if (own.fore)
    AppendRgb(true, *own.fore, out);
  else
    AppendColor(true, attr & 0x0F, style.trueColor, out);
  out += ';';
  if (own.back)
    AppendRgb(false, *own.back, out);
  else
    AppendColor(false, static_cast<uint8_t>((attr & BackgroundBits(style.brightBackgrounds)) >> 4), style.trueColor,
                out);
  out += 'm';
}

void AppendCursorShape(bool underline, bool linuxConsole, std::string& out) {
  if (linuxConsole)
    out += underline ? "\x1b[?2c" : "\x1b[?6c";
  else
    out += underline ? "\x1b[4 q" : "\x1b[2 q";
}

}  // namespace tintbox
