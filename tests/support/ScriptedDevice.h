// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The test device: a queue of keys, a virtual clock, a copy of the screen at
// every delay and a log of tones. When the keys run out, WaitKey throws
// OutOfKeys; End throws ProgramEnded with the exit code.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/ConsoleDevice.h"
#include "console/KeyCodes.h"
#include "console/Mouse.h"

namespace tintbox::testing {

struct OutOfKeys {};
struct ProgramEnded {
  int code;
};

// A readable key list: Keys{Alt('S'), Text("CAT.HTC"), Enter}.
struct Keys {
  std::vector<Key> keys;
  Keys() = default;
  Keys(std::initializer_list<Keys> parts);
  Keys(Key key) : keys{key} {}
};

inline Key Ch(uint8_t c) { return Key{c, 0}; }
inline Key Ext(uint8_t scanCode) { return Key{0, scanCode}; }
inline Key Alt(char letter) { return Ext(scan::AltLetter(letter)); }
Keys Text(std::string_view text);
// Text as the terminal's decoder hands over a paste: every key marked pasted,
// the first as the paste's start, and each '\n' a pasted line break.
Keys Pasted(std::string_view text);

inline const Key Enter{13, 0};
inline const Key Esc{27, 0};
inline const Key Space{' ', 0};
inline const Key Backspace{8, 0};
inline const Key Tab{9, 0};
inline const Key Up{0, scan::Up};
inline const Key Down{0, scan::Down};
inline const Key Left{0, scan::Left};
inline const Key Right{0, scan::Right};
inline const Key Home{0, scan::Home};
inline const Key End{0, scan::End};
inline const Key PgUp{0, scan::PgUp};
inline const Key PgDn{0, scan::PgDn};
inline const Key Ins{0, scan::Ins};
inline const Key Del{0, scan::Del};
inline Key F(int n) { return Ext(static_cast<uint8_t>(scan::F1 + n - 1)); }
inline Key CtrlF(int n) { return Ext(static_cast<uint8_t>(scan::CtrlF1 + n - 1)); }
inline Key AltF(int n) { return Ext(static_cast<uint8_t>(scan::AltF1 + n - 1)); }

// The mouse, as the devices hand it over: a press, a drag or a release at a
// screen cell (0, 0 off the screen), a click (press and release), the wheel.
inline Key MousePress(int column, int row) {
  return MouseKey({MouseAction::Press, static_cast<uint8_t>(column), static_cast<uint8_t>(row)});
}
inline Key MouseDrag(int column, int row) {
  return MouseKey({MouseAction::Drag, static_cast<uint8_t>(column), static_cast<uint8_t>(row)});
}
inline Key MouseRelease(int column, int row) {
  return MouseKey({MouseAction::Release, static_cast<uint8_t>(column), static_cast<uint8_t>(row)});
}
inline Keys Click(int column, int row) { return Keys{MousePress(column, row), MouseRelease(column, row)}; }
inline const Key WheelUp = MouseKey({MouseAction::WheelUp});
inline const Key WheelDown = MouseKey({MouseAction::WheelDown});
inline const Key WheelLeft = MouseKey({MouseAction::WheelLeft});

struct Frame {
  uint64_t time;  // virtual ms when the delay began
  unsigned ms;    // length of the delay
  ScreenImage screen;
};

struct Tone {
  uint64_t time;
  unsigned hz;
  unsigned ms;  // how long it sounded
};

class ScriptedDevice final : public ConsoleDevice {
 public:
  void Push(const Keys& keys);
  size_t KeysLeft() const { return queue_.size(); }

  void Show(const ScreenImage& screen) override;
  Key WaitKey() override;
  bool KeyWaiting() override { return typeAhead && !queue_.empty(); }
  void Sleep(unsigned ms) override;
  void ToneOn(unsigned hz) override;
  void ToneOff() override;
  void SetTypematic(uint8_t rate) override;
  [[noreturn]] void End(int code) override;
  bool ShowsOwnColors() override { return ownColors; }
  bool ShowsPageFont(const PageLook&) override { return pageFont; }

  uint64_t now = 0;
  std::vector<Frame> frames;  // the screen at every delay
  std::vector<Tone> tones;
  std::vector<uint8_t> typematic;
  ScreenImage shown;  // the last frame shown
  unsigned shows = 0;
  unsigned waits = 0;  // keys handed out
  bool recordFrames = true;
  // The queued keys count as typed ahead, as a paste would be; false makes
  // every key wait, as when typed one at a time.
  bool typeAhead = true;
  // Shows cells' own 24-bit colours, as the window and a 24-bit terminal do;
  // false is a terminal of 16 colours.
  bool ownColors = true;
  bool pageFont = false;  // as a terminal: a page's font is not drawn

 private:
  std::deque<Key> queue_;
  int toneHz_ = 0;
  uint64_t toneStart_ = 0;
};

// A fresh program on the device: a new console, Page, EditorState, key table
// and random seed, with the device's logs emptied.
void StartFreshProgram(ScriptedDevice& device);

}  // namespace tintbox::testing
