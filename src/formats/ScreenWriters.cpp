// SPDX-License-Identifier: GPL-2.0-or-later
#include "formats/ScreenFormats.h"

#include <algorithm>
#include <optional>

#include "formats/AnsiEscapes.h"
#include "formats/ArtFiles.h"

namespace tintbox {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// ANSI and plain text: a line end after every row written but the last,
// and after the last too while it is above row 24, as on a 24-row page. The
// reader takes no row from a line end alone (and makes every page at least
// 24 rows), so a page opened again is as tall as these bytes say and is
// saved with the same bytes; the blank rows below a tall page's last row
// are not kept. (Heart code keeps its line end after every row but the
// page's last: its reader counts the row that starts.)
bool LineEndAfter(int row, int lastRow) { return row < lastRow || row < MinPageHeight; }

}  // namespace

int LastWrittenColumn(const PageGrid& page, int pageRow, bool plainText, int limit) {
  const int last = std::min<int>(page.width, limit);
  if (!plainText && page.rgbCells.empty()) {
    // Used cells are those that are not blank; most rows end in blank
    // cells, or are blank past their first.
    const Cell* row = &page.At(1, pageRow);
    if (last <= 1 || IsBlankRow(row + 1, last - 1)) return 1;
    for (int c = last; c > 1; --c)
      if (!IsBlankCell(row[c - 1])) return c;
  }
  for (int c = last; c > 1; --c)
    if (IsUsedCell(page, c, pageRow, plainText)) return c;
  return 1;
}

namespace {

// The decimal digits of a number, in a buffer of the caller's.
std::string_view Decimal(unsigned value, char (&digits)[12]) {
  size_t at = sizeof digits;
  do {
    digits[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  return std::string_view(digits + at, sizeof digits - at);
}

// The pieces of a file of ANSI escapes, handed to a sink one after another.
struct AnsiPieces {
  AnsiPieceSink put;
  void* context;
  void operator()(std::string_view piece) const { put(context, piece); }
  void Number(unsigned value) const {
    char digits[12];
    put(context, Decimal(value, digits));
  }
  // "ESC[0;R;G;Bt" for a background, "ESC[1;R;G;Bt" for a foreground.
  void TrueColor(unsigned which, RgbColor color) const {
    (*this)("\x1b[");
    Number(which);
    for (unsigned channel : {color.red, color.green, color.blue}) {
      (*this)(";");
      Number(channel);
    }
    (*this)("t");
  }
};

}  // namespace

// A cell of 24-bit colours (a page with a palette of its own has its
// colours written so) gets its nearest colours of the sixteen first and
// then its own, so that a viewer that knows only the sixteen shows those.
// A colour code of the sixteen ends a 24-bit colour, so the code for a cell
// without one is written again after a cell with one.
void EncodeAnsiScreen(const PageGrid& page, AnsiPieceSink put, void* context) {
  const AnsiPieces out{put, context};
  out("\x1b[40m\x1b[2J");
  uint8_t lastFore = 7;
  uint8_t lastBack = 0;
  std::optional<RgbColor> lastRgbFore, lastRgbBack;
  const bool vgaOnly = HasOnlyVgaColors(page);  // no cell shows colours of its own
  int lastRow = LastUsedRow(page, false);
  for (int r = 1; r <= lastRow; ++r) {
    int lastCol = LastWrittenColumn(page, r, false, page.width);
    for (int c = 1; c <= lastCol; ++c) {
      const Cell& cell = page.At(c, r);
      const CellRgb rgb = vgaOnly ? CellRgb{} : ShownColorsOf(page, c, r);
      const std::optional<RgbColor> rgbFore = rgb.fore;
      const std::optional<RgbColor> rgbBack = rgb.back;
      // A cell of the sixteen after one of its own colours writes its code again.
      const bool rewriteFore = lastRgbFore && !rgbFore;
      const bool rewriteBack = lastRgbBack && !rgbBack;
      uint8_t f = cell.fore & 0x0F;
      uint8_t b = cell.back & 0x0F;
      if (lastBack >= 8 && b < 8) {
        // Blink goes only with a reset, which starts from Lightgray on Black.
        out("\x1b[0m");
        lastFore = 7;
        lastBack = 0;
        lastRgbFore = lastRgbBack = std::nullopt;
      }
      bool reset = false;
      if (f != lastFore || (rewriteFore && lastRgbFore)) {
        out(AnsiForeEscape(f));
        lastFore = f;
        reset = AnsiForeResets(f);
        lastRgbFore = std::nullopt;
        if (reset) lastRgbBack = std::nullopt;
      }
      // The reset of a dark foreground also turned the background black.
      if (b != lastBack || (reset && b != 0) || (rewriteBack && lastRgbBack)) {
        out(AnsiBackEscape(b));
        lastBack = b;
        lastRgbBack = std::nullopt;
      }
      if (rgbBack && rgbBack != lastRgbBack) out.TrueColor(0, *rgbBack);
      if (rgbFore && rgbFore != lastRgbFore) out.TrueColor(1, *rgbFore);
      lastRgbFore = rgbFore;
      lastRgbBack = rgbBack;
      const char character = static_cast<char>(cell.character);
      out(std::string_view(&character, 1));
    }
    if (LineEndAfter(r, lastRow)) {
      out("\x1b[");
      out.Number(static_cast<unsigned>(r));
      out(";1H");
      out(LineEnd);
    }
  }
  out("\x1b[0m");
}

std::string AnsiScreenBytes(const PageGrid& page) {
  std::string bytes;
  EncodeAnsiScreen(
      page, [](void* context, std::string_view piece) { static_cast<std::string*>(context)->append(piece); }, &bytes);
  return bytes;
}

namespace {

// Heart code of a page, byte after byte, to put.
template <typename Put>
void EncodeHeart(const PageGrid& page, Put put) {
  auto writeCode = [&](uint8_t k) {
    put(HeartCodeIntroducer);
    put(k);
  };
  uint8_t code = '0';
  writeCode(code);
  int lastRow = LastUsedRow(page, false);
  for (int r = 1; r <= lastRow; ++r) {
    int lastCol = LastWrittenColumn(page, r, false, HeartLineLength);
    for (int c = 1; c <= lastCol; ++c) {
      const Cell& cell = page.At(c, r);
      uint8_t k = HeartCodeFor(cell.fore, cell.back);
      if (k != code) {
        writeCode(k);
        code = k;
      }
      put(cell.character);
    }
    if (r < page.height) {
      put(0x0D);
      put(0x0A);
      writeCode(code);  // every further line opens with the code in force
    }
  }
  if (code != '0') writeCode('0');
}

}  // namespace

size_t EncodeHeartScreen(const PageGrid& page, char* out, size_t capacity) {
  size_t n = 0;
  EncodeHeart(page, [&](uint8_t byte) {
    if (n < capacity) out[n++] = static_cast<char>(byte);
  });
  return n;
}

// Counted first, so that a tall page's bytes take their own size and no more.
std::string HeartScreenBytes(const PageGrid& page) {
  size_t size = 0;
  EncodeHeart(page, [&](uint8_t) { ++size; });
  std::string out(size, '\0');
  EncodeHeartScreen(page, out.data(), size);
  return out;
}

std::string PlainScreenBytes(const PageGrid& page) {
  std::string out;
  int lastRow = LastUsedRow(page, true);
  for (int r = 1; r <= lastRow; ++r) {
    int lastCol = LastWrittenColumn(page, r, true, HeartLineLength);
    for (int c = 1; c <= lastCol; ++c) out += static_cast<char>(page.At(c, r).character);
    if (LineEndAfter(r, lastRow)) out += LineEnd;
  }
  return out;
}


}  // namespace tintbox
