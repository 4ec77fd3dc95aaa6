// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Console.h"

#include <algorithm>
#include <cstdlib>

#include "console/Colors.h"

namespace tintbox {

ConsoleState Console;

void StartConsole(ConsoleDevice& device) {
  Console = ConsoleState{};
  Console.device = &device;
  for (auto& cell : Console.screen.cells) cell = 0x0720;
  Console.screen.ownColors.clear();
  Console.hiddenOwnColors.clear();
}

void SetBreakChecking(bool on) { Console.breakChecking = on; }

void SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > ScreenColumns || bottom > ScreenRows || left > right || top > bottom) return;
  Console.windowLeft = static_cast<uint8_t>(left - 1);
  Console.windowTop = static_cast<uint8_t>(top - 1);
  Console.windowRight = static_cast<uint8_t>(right - 1);
  Console.windowBottom = static_cast<uint8_t>(bottom - 1);
  Console.screen.cursorX = Console.windowLeft;
  Console.screen.cursorY = Console.windowTop;
}

void SetForeground(uint8_t color) {
  uint8_t fore = color & 0x8F;
  if (color & 0x10) fore |= 0x80;  // 16..31 blink
  Console.textAttr = static_cast<uint8_t>((Console.textAttr & 0x70) | fore);
}

void SetBackground(uint8_t color) {
  Console.textAttr = static_cast<uint8_t>((Console.textAttr & 0x8F) | ((color & 0x07) << 4));
}

void SetTextAttribute(uint8_t attr) { Console.textAttr = attr; }

void SetCellColors(uint8_t fore, uint8_t back) { Console.textAttr = Attribute(fore, back); }

void SetBrightBackgrounds(bool on) { Console.screen.brightBackgrounds = on; }

void GotoXY(int column, int row) {
  int x = Console.windowLeft + column - 1;
  int y = Console.windowTop + row - 1;
  if (column < 1 || row < 1 || x > Console.windowRight || y > Console.windowBottom) return;
  Console.screen.cursorX = static_cast<uint8_t>(x);
  Console.screen.cursorY = static_cast<uint8_t>(y);
}

int WhereX() { return Console.screen.cursorX - Console.windowLeft + 1; }
int WhereY() { return Console.screen.cursorY - Console.windowTop + 1; }

void ForgetOwnColors(int firstX, int lastX, int y) {
  auto& own = Console.screen.ownColors;
  if (own.empty()) return;
  const auto first = own.lower_bound(static_cast<uint32_t>(y * ScreenColumns + firstX));
  const auto last = own.upper_bound(static_cast<uint32_t>(y * ScreenColumns + lastX));
  for (auto it = first; it != last; ++it) Console.hiddenOwnColors.insert_or_assign(it->first, it->second);
  own.erase(first, last);
}

static uint16_t BlankWord() { return static_cast<uint16_t>(Console.textAttr << 8 | 0x20); }

void ClearWindow() {
  for (int y = Console.windowTop; y <= Console.windowBottom; ++y) {
    for (int x = Console.windowLeft; x <= Console.windowRight; ++x) VideoCell(x, y) = BlankWord();
    ForgetOwnColors(Console.windowLeft, Console.windowRight, y);
  }
  Console.screen.cursorX = Console.windowLeft;
  Console.screen.cursorY = Console.windowTop;
}

void ClearToEndOfLine() {
  for (int x = Console.screen.cursorX; x <= Console.windowRight; ++x) VideoCell(x, Console.screen.cursorY) = BlankWord();
  ForgetOwnColors(Console.screen.cursorX, Console.windowRight, Console.screen.cursorY);
}

static void ScrollWindowUp() {
  for (int y = Console.windowTop; y <= Console.windowBottom; ++y) ForgetOwnColors(Console.windowLeft, Console.windowRight, y);
  // The window's rows are spans of the screen's cells: each moves up whole.
  const int left = Console.windowLeft, right = Console.windowRight, columns = right - left + 1;
  uint16_t* cells = Console.screen.cells.data();
  for (int y = Console.windowTop; y <= Console.windowBottom; ++y) Console.screen.Damage(left, right, y);
  for (int y = Console.windowTop; y < Console.windowBottom; ++y)
    std::copy_n(cells + (y + 1) * ScreenColumns + left, columns, cells + y * ScreenColumns + left);
  std::fill_n(cells + Console.windowBottom * ScreenColumns + left, columns, BlankWord());
}

static void LineFeed() {
  if (Console.screen.cursorY < Console.windowBottom) {
    ++Console.screen.cursorY;
  } else {
    ScrollWindowUp();
  }
}

void WriteChar(uint8_t ch) {
  auto& s = Console.screen;
  switch (ch) {
    case 7:
      ToneOn(800);
      ToneOff();
      return;
    case 8:
      if (s.cursorX > Console.windowLeft) --s.cursorX;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      s.cursorX = Console.windowLeft;
      return;
    default:
      WriteGlyph(ch);
      return;
  }
}

void WriteGlyph(uint8_t ch) {
  auto& s = Console.screen;
  VideoCell(s.cursorX, s.cursorY) = static_cast<uint16_t>(Console.textAttr << 8 | ch);
  ForgetOwnColors(s.cursorX, s.cursorX, s.cursorY);
  if (s.cursorX < Console.windowRight) {
    ++s.cursorX;
  } else {
    s.cursorX = Console.windowLeft;
    LineFeed();
  }
}

void WriteGlyphIn(uint8_t ch, const std::optional<RgbColor>& fore, const std::optional<RgbColor>& back) {
  auto& s = Console.screen;
  const uint32_t index = static_cast<uint32_t>(s.cursorY * ScreenColumns + s.cursorX);
  const uint16_t word = static_cast<uint16_t>(Console.textAttr << 8 | ch);
  WriteGlyph(ch);
  Console.hiddenOwnColors.erase(index);
  if (fore || back) s.ownColors[index] = OwnColors{word, fore, back};
}

void WritePageGlyph(uint8_t ch, const std::optional<RgbColor>& fore, const std::optional<RgbColor>& back) {
  auto& s = Console.screen;
  const size_t index = static_cast<size_t>(s.cursorY * ScreenColumns + s.cursorX);
  WriteGlyphIn(ch, fore, back);
  if (!s.pageWords.empty()) s.pageWords[index] = s.cells[index] | PageWordMark;
}

void SetPageLook(std::shared_ptr<const PageLook> look) {
  auto& s = Console.screen;
  s.pageLook = std::move(look);
  if (s.pageLook) s.pageWords.assign(ScreenCells, 0);
  else s.pageWords.clear();
  for (int y = 0; y < ScreenRows; ++y) s.Damage(0, ScreenColumns - 1, y);
}

void WriteString(std::string_view text) {
  for (char c : text) WriteChar(static_cast<uint8_t>(c));
}

void WriteNumber(unsigned value) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) WriteChar(static_cast<uint8_t>(digits[--n]));
}

// Frames are numbered across every console, so that a console put back as
// it was (a saved state) never shows a number a device has seen.
static uint32_t framesShown = 0;
// The rows the decoration changed in the frame shown last.
static std::array<bool, ScreenRows> decoratedRows{};

void ShowScreen() {
  ScreenImage& screen = Console.screen;
  if (++framesShown == NoFrame) framesShown = 0;
  screen.frame = framesShown;
  if (Console.decorate == nullptr) {
    Console.device->Show(screen);
  } else {
    ScreenImage shown = screen;
    Console.decorate(shown);
    // The decoration moves on its own: the rows it changes now, or changed
    // in the last frame, are written whole; the others as the screen says.
    for (int y = 0; y < ScreenRows; ++y) {
      const auto row = static_cast<size_t>(y * ScreenColumns);
      const bool decorated = !std::equal(shown.cells.begin() + row, shown.cells.begin() + row + ScreenColumns,
                                         screen.cells.begin() + row);
      if (decorated || decoratedRows[static_cast<size_t>(y)]) shown.Damage(0, ScreenColumns - 1, y);
      decoratedRows[static_cast<size_t>(y)] = decorated;
    }
    Console.device->Show(shown);
  }
  screen.damageSince = screen.frame;
  screen.damage.fill(NoDamage);
}

uint8_t ReadKeyOrMouse() {
  if (Console.pendingScan >= 0) {
    uint8_t scan = static_cast<uint8_t>(Console.pendingScan);
    Console.pendingScan = -1;
    return scan;
  }
  // Keys typed ahead (a paste, a held key) are handled without a frame for
  // each: the screen is shown when the program would wait for the next one.
  if (!Console.device->KeyWaiting()) ShowScreen();
  Key key = Console.device->WaitKey();
  Console.keyFlags = key.flags;
  if (IsMouseKey(key)) {
    Console.mouse = MouseEventOf(key);
    if (Console.mouse.action == MouseAction::Press) {
      Console.pressColumn = Console.mouse.column;
      Console.pressRow = Console.mouse.row;
    }
    if (Console.mouse.action == MouseAction::Release) ForgetMousePress();
    return 0;
  }
  if (key.ch == 0) {
    Console.pendingScan = key.scan;
    return 0;
  }
  return key.ch;
}

uint8_t ReadKey() {
  for (;;) {
    uint8_t code = ReadKeyOrMouse();
    if (!MouseRead()) return code;
    ForgetMousePress();  // passed by, so nobody acted on it
  }
}

uint8_t ReadKeyCodeOrMouse(bool* extended) {
  uint8_t code = ReadKeyOrMouse();
  if (extended != nullptr) *extended = code == 0 && !MouseRead();
  return code == 0 && !MouseRead() ? ReadKeyOrMouse() : code;
}

uint8_t ReadKeyCode(bool* extended) {
  uint8_t code = ReadKey();
  if (extended != nullptr) *extended = code == 0;
  return code == 0 ? ReadKey() : code;
}

uint8_t ReadCharacterKey() {
  for (;;) {
    bool extended;
    uint8_t code = ReadKeyCode(&extended);
    if (!extended) return code;
  }
}

bool PressInWindow(int& column, int& row) {
  const MouseEvent& m = Console.mouse;
  if (!MouseRead() || m.action != MouseAction::Press || !OnScreen(m)) return false;
  const int x = m.column - 1, y = m.row - 1;
  if (x < Console.windowLeft || x > Console.windowRight || y < Console.windowTop || y > Console.windowBottom)
    return false;
  column = x - Console.windowLeft + 1;
  row = y - Console.windowTop + 1;
  return true;
}

bool KeyIsWaiting() { return Console.pendingScan >= 0 || Console.device->KeyWaiting(); }

void Delay(unsigned ms) {
  ShowScreen();
  Console.device->Sleep(ms);
}

void ToneOn(unsigned hz) { Console.device->ToneOn(hz); }
void ToneOff() { Console.device->ToneOff(); }

void Beep(unsigned hz, unsigned ms) {
  ToneOn(hz);
  Delay(ms);
  ToneOff();
}

void SetCursorShape(uint16_t shape) { Console.screen.cursorShape = shape; }

void SetTypematic(uint8_t rate) {
  Delay(200);
  Console.typematic = rate;
  Console.device->SetTypematic(rate);
}

void EndProgram(int code) {
  ShowScreen();
  Console.device->End(code);
  std::abort();  // a device's End never comes back
}

}  // namespace tintbox
