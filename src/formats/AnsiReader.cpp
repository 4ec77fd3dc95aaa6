// SPDX-License-Identifier: GPL-2.0-or-later
// ANSI art is read the way the scene's viewers show it, which differs from a
// terminal in places: CR does nothing (LF alone starts a line), a tab moves
// eight columns on, backspace and the other control bytes are glyphs, a
// character after the piece's last column (80 unless its record says
// otherwise, and the page as wide) goes to the next row, cursor right stops past that column (so
// the next character starts the next row), "ESC[m" with no
// parameter and erase-in-line change nothing, and only "ESC[2J" erases,
// dropping all that came before. A cell's 24-bit colours come as
// "ESC[0;R;G;Bt" (the background) and "ESC[1;R;G;Bt" (the foreground); the
// cell keeps the palette's nearest colours beside them. A colour code of the
// sixteen, or a reset, ends them.
#include <algorithm>
#include <array>
#include <optional>
#include <cstdint>

#include "console/Colors.h"
#include "formats/ArtReaders.h"

namespace tintbox {

namespace {

constexpr uint8_t Esc = 0x1B;
constexpr uint8_t DataEnd = 0x1A;
constexpr int TabWidth = 8;
// Cursor moves and positions past any picture are held here, so that absurd
// parameters cannot overflow.
constexpr int FarColumn = 100000;
constexpr int FarRow = MaxPageHeight + 1;
constexpr long ParameterLimit = 1000000;

// The numbers of one control sequence of an art file, fields separated by ';'.
// First and Second give a field, or the command's default where it is empty or 0.
struct AnsiParameters {
  static constexpr int Max = 16;
  std::array<long, Max> value{};
  std::array<bool, Max> given{};  // a number was written in this field
  int count = 0;
  bool plain = true;  // digits and semicolons only
  long First(long otherwise) const { return count > 0 && given[0] && value[0] != 0 ? value[0] : otherwise; }
  long Second(long otherwise) const { return count > 1 && given[1] && value[1] != 0 ? value[1] : otherwise; }
};

struct AnsiReader {
  PageGrid& page;
  bool ice;
  int width;       // where lines wrap; the page keeps up to 1,000 columns of it
  int column = 0;  // zero-based; width means the next character starts the next row
  int row = 1;
  int savedColumn = 0;
  int savedRow = 1;
  uint8_t fore = 7;
  uint8_t back = 0;  // with the bright bit when blink makes backgrounds bright
  bool bold = false;
  bool blink = false;
  bool invert = false;
  std::optional<RgbColor> rgbFore{};
  std::optional<RgbColor> rgbBack{};
  bool sawBrightBackground = false;
  bool cutOff = false;

  // The palette's colour nearest to the last 24-bit colour placed, of the
  // first count colours: cells of one colour come one after another. (The
  // page's palette is the VGA's all through a file.)
  struct NearestColor {
    RgbColor color{};
    int count = 0;
    uint8_t index = 0;
  };
  NearestColor nearestFore{};
  NearestColor nearestBack{};
  uint8_t Nearest(NearestColor& nearest, RgbColor color, int count) {
    if (nearest.count != count || nearest.color != color)
      nearest = NearestColor{color, count, NearestPaletteIndex(page.palette, color, count)};
    return nearest.index;
  }

  void Place(uint8_t ch) {
    if (column < page.width && row <= MaxPageHeight) {
      if (row > page.height) SetPageHeight(page, row);
      uint8_t blinkBit = blink && !ice ? 8 : 0;
      Cell& cell = page.At(column + 1, row);
      cell.character = ch;
      if (invert) {
        cell.fore = static_cast<uint8_t>((back & 0x0F) | (fore & 8));
        cell.back = static_cast<uint8_t>((fore & 7) | blinkBit);
      } else {
        cell.fore = fore;
        cell.back = static_cast<uint8_t>(back | blinkBit);
      }
      CellRgb rgb = invert ? CellRgb{rgbBack, rgbFore} : CellRgb{rgbFore, rgbBack};
      if (rgb.fore) cell.fore = Nearest(nearestFore, *rgb.fore, TextColorCount);
      if (rgb.back)
        cell.back = static_cast<uint8_t>(Nearest(nearestBack, *rgb.back, ice ? TextColorCount : 8) |
                                         (invert ? 0 : blinkBit));
      if (rgb.fore || rgb.back || !page.rgbCells.empty()) SetCellRgb(page, column + 1, row, rgb);
    } else if (row > MaxPageHeight) {
      cutOff = true;
    }
    if (column < FarColumn) ++column;
  }

  void Sgr(const AnsiParameters& p) {
    for (int i = 0; i < p.count; ++i) {
      if (!p.given[i]) continue;  // empty fields are skipped, as the viewers do
      long v = p.value[i];
      if (v == 0) {
        fore = 7;
        back = 0;
        rgbFore.reset();
        rgbBack.reset();
        bold = blink = invert = false;
      } else if (v == 1) {
        bold = true;
        fore |= 8;
      } else if (v == 5) {
        blink = true;
        if (ice) back |= 8;
      } else if (v == 7) {
        invert = true;
      } else if (v == 22) {
        bold = false;
        fore &= 7;
      } else if (v == 25) {
        blink = false;
        if (ice) back &= 7;
      } else if (v == 27) {
        invert = false;
      }
      if ((v >= 30 && v <= 39) || (v >= 90 && v <= 97)) rgbFore.reset();
      if ((v >= 40 && v <= 49) || (v >= 100 && v <= 107)) rgbBack.reset();
      if (v >= 30 && v <= 37) {
        fore = static_cast<uint8_t>(SgrColorIndex(static_cast<uint8_t>(v - 30)) | (bold ? 8 : 0));
      } else if (v == 39) {
        fore = bold ? 15 : 7;
      } else if (v >= 40 && v <= 47) {
        back = static_cast<uint8_t>(SgrColorIndex(static_cast<uint8_t>(v - 40)) | (blink && ice ? 8 : 0));
      } else if (v == 49) {
        back = blink && ice ? 8 : 0;
      } else if (v >= 90 && v <= 97) {
        fore = static_cast<uint8_t>(SgrColorIndex(static_cast<uint8_t>(v - 90)) | 8);
      } else if (v >= 100 && v <= 107) {
        back = static_cast<uint8_t>(SgrColorIndex(static_cast<uint8_t>(v - 100)) | 8);
        sawBrightBackground = true;
      }
    }
  }

  // "ESC[0;R;G;Bt" and "ESC[1;R;G;Bt", each channel 0..255.
  void TrueColor(const AnsiParameters& p) {
    if (p.count != 4) return;
    auto channel = [&](int i) { return static_cast<uint8_t>(std::min<long>(p.value[static_cast<size_t>(i)], 255)); };
    const RgbColor color{channel(1), channel(2), channel(3)};
    if (p.value[0] == 0) rgbBack = color;
    else if (p.value[0] == 1) rgbFore = color;
  }

  void Control(uint8_t final, const AnsiParameters& p) {
    switch (final) {
      case 'H':
      case 'f':
        row = static_cast<int>(p.First(1) < FarRow ? p.First(1) : FarRow);
        column = static_cast<int>((p.Second(1) < FarColumn ? p.Second(1) : FarColumn) - 1);
        break;
      case 'A': row = row - p.First(1) < 1 ? 1 : row - static_cast<int>(p.First(1)); break;
      case 'B': row = row + p.First(1) > FarRow ? FarRow : row + static_cast<int>(p.First(1)); break;
      case 'C': column = column + p.First(1) > width ? width : column + static_cast<int>(p.First(1)); break;
      case 'D': column = column - p.First(1) < 0 ? 0 : column - static_cast<int>(p.First(1)); break;
      case 's':
        savedColumn = column;
        savedRow = row;
        break;
      case 'u':
        column = savedColumn;
        row = savedRow;
        break;
      case 'J':
        if (p.plain && p.count == 1 && p.given[0] && p.value[0] == 2) {
          ClearGrid(page, page.width);  // the erase keeps the piece's width
          column = 0;
          row = 1;
        }
        break;
      case 'm':
        if (p.plain) Sgr(p);
        break;
      case 't':
        if (p.plain) TrueColor(p);
        break;
      default: break;  // erase in line, modes and the rest change nothing
    }
  }

  // Reads a control sequence whose ESC [ starts at data[at]; returns where
  // reading goes on. A sequence cut by the end of the data is dropped; one
  // broken by a byte that cannot be in it is dropped up to that byte.
  size_t Sequence(std::string_view data, size_t at) {
    AnsiParameters p;
    long* field = nullptr;
    size_t i = at + 2;
    for (; i < data.size(); ++i) {
      uint8_t b = static_cast<uint8_t>(data[i]);
      if (b >= '0' && b <= '9') {
        if (p.count == 0) p.count = 1;
        int f = p.count - 1;
        if (f < AnsiParameters::Max) {
          field = &p.value[static_cast<size_t>(f)];
          p.given[static_cast<size_t>(f)] = true;
          *field = *field * 10 + (b - '0');
          if (*field > ParameterLimit) *field = ParameterLimit;
        }
      } else if (b == ';') {
        if (p.count == 0) p.count = 1;
        ++p.count;
      } else if (b >= 0x3C && b <= 0x3F) {
        p.plain = false;  // a private parameter: < = > ?
      } else if (b >= 0x20 && b <= 0x2F) {
        p.plain = false;  // an intermediate byte
      } else if (b >= 0x40 && b <= 0x7E) {
        if (p.count > AnsiParameters::Max) p.count = AnsiParameters::Max;
        Control(b, p);
        return i + 1;
      } else {
        return i;
      }
    }
    return data.size();
  }

  void Read(std::string_view data) {
    size_t i = 0;
    while (i < data.size()) {
      uint8_t b = static_cast<uint8_t>(data[i]);
      if (column == width) {
        column = 0;
        if (row < FarRow) ++row;
      }
      if (b == DataEnd) break;
      switch (b) {
        case '\n':
          column = 0;
          if (row < FarRow) ++row;
          break;
        case '\r': break;
        case '\t': column = column + TabWidth > FarColumn ? FarColumn : column + TabWidth; break;
        case Esc:
          if (i + 1 < data.size() && data[i + 1] == '[') {
            i = Sequence(data, i);
            continue;
          }
          break;  // a lone ESC is dropped
        default: Place(b); break;
      }
      ++i;
    }
  }
};

}  // namespace

void ReadAnsiArt(std::string_view data, bool brightBackgrounds, PageGrid& page, std::vector<std::string>& notices,
                 int columns) {
  const int width = columns > 0 && columns < FarColumn ? columns : StandardWidth;
  PreparePage(page, width, notices);
  AnsiReader reader{page, brightBackgrounds, width};
  reader.Read(data);
  page.brightBackgrounds = brightBackgrounds || reader.sawBrightBackground;
  if (reader.cutOff) notices.emplace_back(TooManyRowsMessage);
}

}  // namespace tintbox
