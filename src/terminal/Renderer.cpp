#include "terminal/Renderer.h"

#include <algorithm>

#include "console/Cp437.h"

namespace tintbox {

constexpr std::array<uint32_t, 16> VgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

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

// The BIOS numbers colours blue=1, green=2, red=4; ANSI red=1, green=2, blue=4.
unsigned AnsiIndex(uint8_t color) { return (color & 2) | (color & 1) << 2 | (color & 4) >> 2; }

}  // namespace

bool HasBlinkingCells(const ScreenImage& screen) {
  return std::any_of(screen.cells.begin(), screen.cells.end(), [](uint16_t w) { return (w & 0x8000) != 0; });
}

Renderer::Renderer(RendererOptions options) : options_(options) {
  for (int code = 0; code < 256; ++code) {
    char32_t glyph = Cp437Glyphs[code];
    if (options_.utf8) {
      EncodeUtf8(glyph, glyphs_[code]);
    } else {
      glyphs_[code] = {AsciiGlyph(static_cast<uint8_t>(code)), 0, 0, 0};
    }
    while (glyphBytes_[code] < 4 && glyphs_[code][glyphBytes_[code]] != 0) ++glyphBytes_[code];
    blank_[code] = glyph == U' ';
  }
  Invalidate();
}

void Renderer::Invalidate() {
  shown_.fill(Unknown);
  cleared_ = false;
  cursor_ = CursorPlace{};
  attr_ = -1;
  cursorVisible_ = -1;
  cursorStyle_ = -1;
}

// A blank shows only its background: its foreground and blink are free,
// except under the cursor, which takes the cell's foreground colour.
bool Renderer::LooksSame(uint32_t shown, uint16_t wanted, bool exact) const {
  if (shown == wanted) return true;
  if (exact || shown == Unknown) return false;
  return blank_[shown & 0xFF] && blank_[wanted & 0xFF] && ((shown ^ wanted) & 0x7000) == 0;
}

// The pen writes the cell as it should look, with no colour change.
bool Renderer::PenFits(uint16_t wanted, bool exact) const {
  if (attr_ < 0) return false;
  if (blank_[wanted & 0xFF] && !exact) return ((attr_ << 8 ^ wanted) & 0x7000) == 0;
  return attr_ == wanted >> 8;
}

// What moving from column fromX to toX by writing the cells between on row y
// again costs: they must need no colour change and show, once written, what
// they should.
unsigned Renderer::RewriteBytes(int fromX, int toX, int y) const {
  if (toX <= fromX || toX - fromX > LongestRewrite) return NoRewrite;
  unsigned bytes = 0;
  for (int x = fromX; x < toX; ++x) {
    int i = y * ScreenColumns + x;
    if (!PenFits(wanted_[i], i == cursorCell_)) return NoRewrite;
    bytes += glyphBytes_[wanted_[i] & 0xFF];
  }
  return bytes;
}

void Renderer::MoveTo(int x, int y, std::string& out) {
  bool relative = cursor_.Known() && !cursor_.wrapPending;
  if (relative && x == cursor_.x && y == cursor_.y) return;
  // A vertical move keeps the column, so the rewrite is of the target row.
  unsigned rewrite = relative ? RewriteBytes(cursor_.x, x, y) : NoRewrite;
  CursorMove move = PlanCursorMove(cursor_, x, y, ScreenRows, rewrite);
  AppendCursorMove(move, cursor_, x, y, out);
  if (move.horizontal == HorizontalMove::Rewrite) {
    for (int from = cursor_.x; from < x; ++from) WriteCell(y * ScreenColumns + from, out);
  }
  cursor_ = CursorPlace{x, y, false};
}

// Writes cell i at the cursor, which must be on it, in the colours it needs.
void Renderer::WriteCell(int i, std::string& out) {
  uint16_t word = wanted_[i];
  bool exact = i == cursorCell_;
  if (!PenFits(word, exact)) {
    uint8_t attr = static_cast<uint8_t>(word >> 8);
    // A blank keeps the pen's foreground and blink: only the background changes.
    if (blank_[word & 0xFF] && !exact && attr_ >= 0) attr = static_cast<uint8_t>((attr_ & 0x8F) | (attr & 0x70));
    SetAttribute(attr, out);
  }
  const auto& g = glyphs_[word & 0xFF];
  out.append(g.data(), glyphBytes_[word & 0xFF]);
  shown_[i] = static_cast<uint32_t>(attr_ << 8 | (word & 0xFF));
  pending_[i] = false;
  int x = i % ScreenColumns;
  // After the last column the terminal's cursor waits to wrap.
  if (x + 1 < ScreenColumns) {
    cursor_.x = x + 1;
  } else {
    cursor_.x = x;
    cursor_.wrapPending = true;
  }
  cursor_.y = i / ScreenColumns;
}

void Renderer::AppendColor(bool fore, uint8_t color, std::string& out) const {
  if (options_.trueColor) {
    uint32_t rgb = VgaPalette[color];
    out += fore ? "38;2;" : "48;2;";
    AppendDecimal(rgb >> 16, out);
    out += ';';
    AppendDecimal(rgb >> 8 & 0xFF, out);
    out += ';';
    AppendDecimal(rgb & 0xFF, out);
  } else if (fore) {
    AppendDecimal((color < 8 ? 30 : 90) + AnsiIndex(color & 7), out);
  } else {
    AppendDecimal(40 + AnsiIndex(color & 7), out);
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
  bool cursorShown = (screen.cursorShape & 0x2000) == 0;
  cursorCell_ = cursorShown ? std::min<int>(screen.cursorY, ScreenRows - 1) * ScreenColumns +
                                  std::min<int>(screen.cursorX, ScreenColumns - 1)
                            : -1;
  bool any = false;
  for (int i = 0; i < ScreenCells; ++i) {
    uint16_t word = screen.cells[i];
    if (options_.softwareBlink && (word & 0x8000) != 0) {
      word &= 0x7FFF;
      if (!blinkVisible) word = static_cast<uint16_t>((word & 0xFF00) | ' ');
    }
    wanted_[i] = word;
    pending_[i] = !LooksSame(shown_[i], word, i == cursorCell_);
    any = any || pending_[i];
  }
  if (any) {
    // First the cells the pen already fits, then the rest in reading order,
    // each colour change made where the next cell needs it.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < ScreenCells; ++i) {
        if (!pending_[i] || (pass == 0 && !PenFits(wanted_[i], i == cursorCell_))) continue;
        MoveTo(i % ScreenColumns, i / ScreenColumns, out);
        if (pending_[i]) WriteCell(i, out);  // a rewrite on the way may have written it
      }
  }
  PlaceCursor(screen, out);
}

}  // namespace tintbox
