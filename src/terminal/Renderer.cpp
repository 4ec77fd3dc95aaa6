#include "terminal/Renderer.h"

#include <algorithm>

#include "console/Colors.h"
#include "console/Cp437.h"

namespace tintbox {

namespace {

// An ASCII stand-in for a glyph when the terminal cannot take UTF-8.
char AsciiGlyph(uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
  if (code == 0xB3 || code == 0xBA) return '|';
  if (code == 0xC4 || code == 0xCD) return '-';
  if (code > 0xB3 && code <= 0xDA) return '+';
  if ((code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF) || code == 0xFE) return '#';
  if (code == 0x00 || code == 0xFF) return ' ';
  return '?';
}

void EncodeUtf8(char32_t ch, std::array<char, 4>& out) {
  out = {};
  if (ch < 0x80) {
    out[0] = static_cast<char>(ch);
  } else if (ch < 0x800) {
    out[0] = static_cast<char>(0xC0 | ch >> 6);
    out[1] = static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out[0] = static_cast<char>(0xE0 | ch >> 12);
    out[1] = static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (ch & 0x3F));
  }
}

void AppendNumber(unsigned n, std::string& out) {
  char digits[10];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (k > 0) out += digits[--k];
}

// The BIOS numbers colours blue=1, green=2, red=4; ANSI red=1, green=2, blue=4.
unsigned AnsiIndex(uint8_t color) { return (color & 2) | (color & 1) << 2 | (color & 4) >> 2; }

}  // namespace

bool HasBlinkingCells(const ScreenImage& screen) {
  return std::any_of(screen.cells.begin(), screen.cells.end(), [](uint16_t w) { return (w & 0x8000) != 0; });
}

Renderer::Renderer(RendererOptions options) : options_(options) {
  for (int code = 0; code < 256; ++code) {
    if (options_.utf8) {
      EncodeUtf8(Cp437Glyphs[code], glyphs_[code]);
    } else {
      glyphs_[code] = {AsciiGlyph(static_cast<uint8_t>(code)), 0, 0, 0};
    }
  }
  Invalidate();
}

void Renderer::Invalidate() {
  shown_.fill(Unknown);
  cleared_ = false;
  cursorX_ = cursorY_ = -1;
  attr_ = -1;
  cursorVisible_ = -1;
  cursorStyle_ = -1;
}

void Renderer::MoveTo(int x, int y, std::string& out) {
  if (x == cursorX_ && y == cursorY_) return;
  if (y == cursorY_ && cursorX_ >= 0 && x > cursorX_) {
    out += "\x1b[";
    if (x - cursorX_ > 1) AppendNumber(static_cast<unsigned>(x - cursorX_), out);
    out += 'C';
  } else {
    out += "\x1b[";
    if (x > 0 || y > 0) AppendNumber(static_cast<unsigned>(y + 1), out);
    if (x > 0) {
      out += ';';
      AppendNumber(static_cast<unsigned>(x + 1), out);
    }
    out += 'H';
  }
  cursorX_ = x;
  cursorY_ = y;
}

void Renderer::AppendColor(bool fore, uint8_t color, std::string& out) const {
  if (options_.trueColor) {
    const RgbColor& rgb = VgaPalette[color];
    out += fore ? "38;2;" : "48;2;";
    AppendNumber(rgb.red, out);
    out += ';';
    AppendNumber(rgb.green, out);
    out += ';';
    AppendNumber(rgb.blue, out);
  } else if (fore) {
    AppendNumber((color < 8 ? 30 : 90) + AnsiIndex(color & 7), out);
  } else {
    AppendNumber(40 + AnsiIndex(color & 7), out);
  }
}

void Renderer::SetAttribute(uint8_t attr, std::string& out) {
  if (attr_ == attr) return;
  out += "\x1b[";
  bool first = true;
  auto separate = [&] {
    if (!first) out += ';';
    first = false;
  };
  bool all = attr_ < 0;
  if (all) {
    out += '0';
    first = false;
  }
  if (all ? (attr & 0x80) != 0 : ((attr ^ attr_) & 0x80) != 0) {
    separate();
    out += (attr & 0x80) ? "5" : "25";
  }
  if (all || ((attr ^ attr_) & 0x0F) != 0) {
    separate();
    AppendColor(true, attr & 0x0F, out);
  }
  if (all || ((attr ^ attr_) & 0x70) != 0) {
    separate();
    AppendColor(false, attr >> 4 & 7, out);
  }
  out += 'm';
  attr_ = attr;
}

void Renderer::PlaceCursor(const ScreenImage& screen, std::string& out) {
  bool hidden = (screen.cursorShape & 0x2000) != 0;
  if (hidden) {
    if (cursorVisible_ != 0) out += "\x1b[?25l";
    cursorVisible_ = 0;
    return;
  }
  // An underline for insert, a block for overwrite and every other shape.
  bool underline = screen.cursorShape == CursorInsert;
  int style = underline ? 4 : 2;  // steady underline, steady block
  if (cursorStyle_ != style) {
    if (options_.linuxConsole)
      out += underline ? "\x1b[?2c" : "\x1b[?6c";
    else
      out += underline ? "\x1b[4 q" : "\x1b[2 q";
    cursorStyle_ = style;
  }
  MoveTo(std::min<int>(screen.cursorX, ScreenColumns - 1), std::min<int>(screen.cursorY, ScreenRows - 1), out);
  if (cursorVisible_ != 1) out += "\x1b[?25h";
  cursorVisible_ = 1;
}

void Renderer::Render(const ScreenImage& screen, bool blinkVisible, std::string& out) {
  if (!cleared_) {
    // Clear in black, so that a terminal larger than the screen is black around it.
    // The clear leaves blanks in Lightgray on Black, so only the other cells
    // need writing: a repaint after a resize costs what the picture holds.
    attr_ = -1;
    SetAttribute(0x07, out);
    out += "\x1b[2J";
    shown_.fill(0x0720);
    cleared_ = true;
  }
  for (int y = 0; y < ScreenRows; ++y) {
    for (int x = 0; x < ScreenColumns; ++x) {
      int i = y * ScreenColumns + x;
      uint16_t word = screen.cells[i];
      if (options_.softwareBlink && (word & 0x8000) != 0) {
        word &= 0x7FFF;
        if (!blinkVisible) word = static_cast<uint16_t>((word & 0xFF00) | ' ');
      }
      if (shown_[i] == word) continue;
      MoveTo(x, y, out);
      SetAttribute(static_cast<uint8_t>(word >> 8), out);
      const auto& g = glyphs_[word & 0xFF];
      for (char c : g) {
        if (c == 0) break;
        out += c;
      }
      shown_[i] = word;
      // After the last column the terminal's cursor waits to wrap; do not rely on it.
      cursorX_ = x + 1 < ScreenColumns ? x + 1 : -1;
      if (cursorX_ < 0) cursorY_ = -1;
    }
  }
  PlaceCursor(screen, out);
}

}  // namespace tintbox
