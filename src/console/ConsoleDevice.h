// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one seam between the program and its host. The console owns a PC text
// screen; a device shows it, delivers keys as the BIOS would, waits and beeps.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/Colors.h"

namespace tintbox {

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr int ScreenCells = ScreenColumns * ScreenRows;
// The screen's last row: the status line, and the prompts written over it.
constexpr int StatusRow = ScreenRows;

// Cursor shapes as the BIOS cursor service takes them.
constexpr uint16_t CursorHidden = 0x2000;
constexpr uint16_t CursorInsert = 0x1007;
constexpr uint16_t CursorOverwrite = 0x100D;

// What the host must display: the video memory (character in the low byte,
// attribute in the high byte, row by row), the cursor and its shape.
// A cell shown in 24-bit colours of its own in place of its attribute's:
// they hold while the cell holds the word they came with, so that a dialog
// over the cell hides them and putting the cell back shows them again.
struct OwnColors {
  uint16_t word = 0;
  std::optional<RgbColor> fore;
  std::optional<RgbColor> back;
  bool operator==(const OwnColors&) const = default;
};
// Own colours by the index of their cell (row by row).
using OwnColorMap = std::map<uint32_t, OwnColors>;
// The own colours of a cell holding the word, or none.
inline const OwnColors* OwnColorsFor(const OwnColorMap& own, uint32_t index, uint16_t word) {
  if (own.empty()) return nullptr;
  auto found = own.find(index);
  return found != own.end() && found->second.word == word ? &found->second : nullptr;
}

// How the page's cells look where a device draws the glyphs itself (the
// window): the font the page's file brought or its record names, and the
// record's letter spacing. A terminal draws with its own font.
struct PageLook {
  std::string fontGlyphs;  // a file's own font, fontRows bytes a glyph (empty: none)
  uint8_t fontRows = 0;
  std::string fontName;    // the record's font name as it holds it (empty: no record)
  bool eightPixels = false;  // the record asks for 8-pixel letter spacing
  bool operator==(const PageLook&) const = default;
};
// A cell shows the page's look while it holds the word the page drew there:
// pageWords[index] is that word with this mark.
constexpr uint32_t PageWordMark = 0x10000;

// The columns of one row written since a frame: first..last, none when
// first > last.
struct RowDamage {
  uint8_t first = 0;
  uint8_t last = ScreenColumns - 1;
};
constexpr RowDamage NoDamage{ScreenColumns, 0};
// The frame number of no frame: damage said to be since it says nothing.
constexpr uint32_t NoFrame = 0xFFFFFFFF;

struct ScreenImage {
  std::array<uint16_t, ScreenCells> cells{};
  // Which cells were written since the frame numbered damageSince was shown,
  // row by row, and this frame's own number. A device that last drew frame
  // damageSince needs to look only at those cells; any other compares all.
  // A screen made otherwise has every row whole and no frame of its own.
  std::array<RowDamage, ScreenRows> damage{};
  uint32_t frame = NoFrame;
  uint32_t damageSince = NoFrame;
  uint8_t cursorX = 0;  // zero-based screen column
  uint8_t cursorY = 0;  // zero-based screen row
  uint16_t cursorShape = CursorInsert;
  // Attribute bit 7 is a bright background (blinking turned off), not blink.
  bool brightBackgrounds = false;
  OwnColorMap ownColors;
  // The page's look (none: the VGA's), and, while there is one, for each
  // cell the word the page drew there (see PageWordMark): a dialog over the
  // page is drawn as the program's own text, and the page's cells show its
  // look again when their words are put back.
  std::shared_ptr<const PageLook> pageLook;
  std::vector<uint32_t> pageWords;
  bool ShowsPage(uint32_t index) const {
    return !pageWords.empty() && pageWords[index] == (cells[index] | PageWordMark);
  }
  // Cells with an outline drawn around them (the others' cursors in a
  // joint), by index; only for a device that draws outlines.
  std::vector<uint16_t> outlined;

  void Damage(int firstX, int lastX, int y) {
    RowDamage& row = damage[static_cast<size_t>(y)];
    if (firstX < row.first) row.first = static_cast<uint8_t>(firstX);
    if (lastX > row.last) row.last = static_cast<uint8_t>(lastX);
  }
};

// A key as the BIOS hands it over: a character (ch != 0), or an extended key
// (ch == 0) with its scan code. Keys that come from pasted text say so in
// their flags, so that the typing code can lay the text out as it came.
struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;
  uint8_t flags = 0;
};

constexpr uint8_t KeyPasted = 1;      // part of a paste
constexpr uint8_t KeyPasteStart = 2;  // the first key of its paste

// Something besides the keys that the device waits for in its one wait (a
// joint's connection): its descriptors are polled with the keyboard's, and
// Service runs when one of them is ready or WaitMs has passed. Service may
// change the screen and show it.
struct WatchedDescriptor {
  int fd;
  short events;  // POLLIN, POLLOUT
};
class InputWatch {
 public:
  virtual ~InputWatch() = default;
  // Fills at most max descriptors; returns how many.
  virtual int Descriptors(WatchedDescriptor* out, int max) = 0;
  // The longest the device may wait before Service runs; -1 for no limit.
  virtual int WaitMs() = 0;
  virtual void Service() = 0;
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  virtual void Show(const ScreenImage& screen) = 0;
  virtual Key WaitKey() = 0;
  // True when a key is already there, so that WaitKey would not wait: the
  // console then leaves the frame to be shown after the burst of keys.
  virtual bool KeyWaiting() = 0;
  virtual void Sleep(unsigned ms) = 0;
  virtual void ToneOn(unsigned hz) = 0;
  virtual void ToneOff() = 0;
  virtual void SetTypematic(uint8_t rate) = 0;
  [[noreturn]] virtual void End(int code) = 0;
  // Waits for the watch too, from now on (nullptr: no more). A device that
  // cannot leaves it unwatched.
  virtual void Watch(InputWatch* watch) { (void)watch; }
  // Whether cells' own 24-bit colours are shown exactly; a terminal of 16
  // colours shows the nearest of its sixteen.
  virtual bool ShowsOwnColors() { return true; }
  // Whether a page's look is drawn in its font; a terminal draws with its
  // own.
  virtual bool ShowsPageFont(const PageLook& look) {
    (void)look;
    return false;
  }
  // Whether the screen's outlined cells are shown with their outlines; a
  // device that cannot is shown such cells another way (reversed).
  virtual bool DrawsOutlines() { return false; }
};

}  // namespace tintbox
