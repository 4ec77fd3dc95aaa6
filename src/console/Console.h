// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's text-mode console: 80x25 video memory, a window, the cursor,
// the text attribute and the cursor shape, with the PC's writing rules; the
// keys and mouse events read from the device; tones and delays.
// Positions taken and given are 1-based and relative to the current window.
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/ConsoleDevice.h"
#include "console/Mouse.h"

namespace tintbox {

struct ConsoleState {
  ScreenImage screen;
  uint8_t windowLeft = 0;  // zero-based screen corners of the window
  uint8_t windowTop = 0;
  uint8_t windowRight = ScreenColumns - 1;
  uint8_t windowBottom = ScreenRows - 1;
  uint8_t textAttr = 0x07;
  uint8_t typematic = 0;
  bool breakChecking = true;
  bool snow = false;    // never set on this host: no CGA retrace waits
  int pendingScan = -1;  // scan code still to hand out after a 0
  uint8_t keyFlags = 0;  // the flags of the key read last (KeyPasted, KeyPasteStart, KeyMouse)
  MouseEvent mouse;      // the mouse event read last, when keyFlags has KeyMouse
  // Where the left button went down, while it is held and the press has not
  // done its work (ForgetMousePress); 0 when not.
  uint8_t pressColumn = 0;
  uint8_t pressRow = 0;
  ConsoleDevice* device = nullptr;
  // Drawn over what is shown, never into video memory (others' cursors in
  // a joint); nullptr for nothing.
  void (*decorate)(ScreenImage& shown) = nullptr;
  // The own colours of cells written over (by a dialog, say), kept to come
  // back with the cells' words when a saved window is put back.
  OwnColorMap hiddenOwnColors;
};

extern ConsoleState Console;

// Puts the console into its starting state on the given device: blank screen,
// full window, Lightgray on Black, cursor at the top left.
void StartConsole(ConsoleDevice& device);
void SetBreakChecking(bool on);

void SetWindow(int left, int top, int right, int bottom);
void SetForeground(uint8_t color);
void SetBackground(uint8_t color);
void SetTextAttribute(uint8_t attr);
// A page cell's colours: fore 0..15 and back 0..15, the back's bit 3 being
// the attribute's bit 7 (blink, or a bright background, as set below).
void SetCellColors(uint8_t fore, uint8_t back);
// Attribute bit 7 makes backgrounds 8..15 instead of blinking, as on the
// VGA with blinking turned off.
void SetBrightBackgrounds(bool on);

void GotoXY(int column, int row);
int WhereX();
int WhereY();

void ClearWindow();
void ClearToEndOfLine();
void WriteChar(uint8_t ch);
// Writes any of the 256 characters as its glyph, 7, 8, 10 and 13 included,
// and moves on as WriteChar does: page cells are drawn with it, so that what
// the page holds is what the screen shows.
void WriteGlyph(uint8_t ch);
// The same for a page cell of 24-bit colours of its own (or none: the
// attribute's colours).
void WriteGlyphIn(uint8_t ch, const std::optional<RgbColor>& fore, const std::optional<RgbColor>& back);
// The same for a page's cell: where the screen has a page look, the cell
// shows it while it holds this word.
void WritePageGlyph(uint8_t ch, const std::optional<RgbColor>& fore, const std::optional<RgbColor>& back);
// Gives the screen the page's look (nullptr: none, the VGA's); every cell
// is drawn anew.
void SetPageLook(std::shared_ptr<const PageLook> look);
void WriteString(std::string_view text);
// Cells x firstX..lastX of screen row y (zero-based) lose the 24-bit colours
// of their own: what is written there next is in its attribute's colours.
// (Put back as they were by RestoreWindowText, the colours come back.)
void ForgetOwnColors(int firstX, int lastX, int y);
void WriteNumber(unsigned value);

// Has the device show the screen now (with its decoration), as a wait would.
void ShowScreen();

// A character, or 0 and then (on the next call) the extended scan code.
uint8_t ReadKey();
// One key as one code, as the modal loops read it: a character, or an
// extended key's scan code in its place (the leading 0 is dropped), so that
// Alt-] reads as ESC and Alt-D as SPACE. extended, when given, tells which.
uint8_t ReadKeyCode(bool* extended = nullptr);
// The next character typed, for the prompts that take letters: extended keys
// are read whole and passed by.
uint8_t ReadCharacterKey();
// The same, for the loops that take the mouse: a mouse event comes too, as a
// 0 with no scan code after it, and then MouseRead() is true and the event is
// in Console.mouse. ReadKey and ReadKeyCode pass mouse events by unread, so
// that the loops that know nothing of the mouse never see it.
uint8_t ReadKeyOrMouse();
uint8_t ReadKeyCodeOrMouse(bool* extended = nullptr);
inline bool MouseRead() { return (Console.keyFlags & KeyMouse) != 0; }
// The press read last has done all it does (it chose, it closed): a drag
// that follows it does nothing.
inline void ForgetMousePress() { Console.pressColumn = Console.pressRow = 0; }
// The mouse event read last was a press inside the current window: its cell,
// relative to the window.
bool PressInWindow(int& column, int& row);
// True when the next key is already there (held, pasted, typed ahead), so
// that reading it would not wait.
bool KeyIsWaiting();

void Delay(unsigned ms);
void ToneOn(unsigned hz);
void ToneOff();
// A tone of the given pitch for the given time.
void Beep(unsigned hz, unsigned ms);

void SetCursorShape(uint16_t shape);
// Sends a keyboard typematic rate byte; the keyboard needs 200 ms between the
// command and its argument.
void SetTypematic(uint8_t rate);
[[noreturn]] void EndProgram(int code);

// Direct access to a video-memory word at a zero-based screen position, to
// write it: the cell counts as written for the next frame.
inline uint16_t& VideoCell(int x, int y) {
  Console.screen.Damage(x, x, y);
  return Console.screen.cells[y * ScreenColumns + x];
}
// The word there, to read.
inline uint16_t VideoWord(int x, int y) { return Console.screen.cells[y * ScreenColumns + x]; }

}  // namespace tintbox
