// SPDX-License-Identifier: GPL-2.0-or-later
#include "TerminalBytes.h"

#include "console/Cp437.h"
#include "console/KeyCodes.h"

namespace tintbox::bench {

// Offset of the first byte of terminal output that lands in a cell (a glyph
// or a blank), outside escape sequences, terminal strings (DCS, OSC, APC, PM,
// SOS) and controls (and blanks, with skipBlanks); npos when there is none.
size_t FirstCellByte(const std::string& out, bool skipBlanks) {
  enum { Text, Escape, Csi, Osc, Intermediate } state = Text;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    switch (state) {
      case Text:
        if (b == 0x1B) {
          state = Escape;
        } else if (b >= 0x20 && b != 0x7F && !(skipBlanks && b == ' ')) {
          return i;
        }
        break;
      case Escape:
        if (b == '[') {
          state = Csi;
        } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
          state = Osc;  // a string, up to ST (ESC \) or BEL
        } else {
          state = (b >= 0x20 && b <= 0x2F) ? Intermediate : Text;
        }
        break;
      case Csi:
        if (b >= 0x40 && b <= 0x7E) state = Text;
        break;
      case Osc:
        if (b == 0x07) state = Text;
        if (b == 0x1B) state = Escape;  // ESC \ ends it
        break;
      case Intermediate:
        if (b >= 0x30 && b <= 0x7E) state = Text;
        break;
    }
  }
  return std::string::npos;
}

std::string TerminalBytes(Key key) {
  if (key.ch != 0) {
    switch (key.ch) {
      case 13:
        return "\r";
      case 8:
        return "\x7f";  // the Backspace key
      default:
        break;
    }
    char32_t glyph = key.ch < 0x20 || key.ch == 0x7F ? key.ch : Cp437Glyphs[key.ch];
    std::string out;
    if (glyph < 0x80) {
      out += static_cast<char>(glyph);
    } else if (glyph < 0x800) {
      out += static_cast<char>(0xC0 | glyph >> 6);
      out += static_cast<char>(0x80 | (glyph & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | glyph >> 12);
      out += static_cast<char>(0x80 | (glyph >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (glyph & 0x3F));
    }
    return out;
  }
  struct Named {
    uint8_t scan;
    const char* bytes;
  };
  static const Named named[] = {
      {scan::Up, "\x1b[A"},        {scan::Down, "\x1b[B"},       {scan::Right, "\x1b[C"},
      {scan::Left, "\x1b[D"},      {scan::Home, "\x1b[H"},       {scan::End, "\x1b[F"},
      {scan::PgUp, "\x1b[5~"},     {scan::PgDn, "\x1b[6~"},      {scan::Ins, "\x1b[2~"},
      {scan::Del, "\x1b[3~"},      {scan::CtrlLeft, "\x1b[1;5D"}, {scan::CtrlRight, "\x1b[1;5C"},
  };
  for (const Named& n : named)
    if (n.scan == key.scan) return n.bytes;
  for (char letter = 'a'; letter <= 'z'; ++letter)
    if (scan::AltLetter(letter) == key.scan) return std::string("\x1b") + letter;
  return "";
}

}  // namespace tintbox::bench
