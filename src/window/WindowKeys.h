// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SDL key events to keys as the BIOS delivers them. A key press becomes the
// keyboard model's named key or character with its modifiers, and the model
// gives the BIOS codes, so that the window and the terminal agree on every
// key. Typed text (SDL's text events) is taken as text and turned into code
// page 437 by the model; a press with Ctrl or Alt is a key, unless the text
// that comes with it shows that Alt was the AltGr of the layout.
#include <SDL.h>

#include <deque>

#include "console/Keyboard.h"
#include "console/Mouse.h"

namespace tintbox {

// The keyboard model's terms for an SDL key, without modifiers: a named key,
// a character (codePoint), or nothing (name None, codePoint 0).
KeyPress KeyPressFor(SDL_Keycode key, Uint16 sdlModifiers);
uint8_t ModifiersFor(Uint16 sdlModifiers);

class WindowKeys {
 public:
  // A key went down; false when it is Alt-Enter, which the window keeps for
  // full screen.
  bool KeyDown(const SDL_Keysym& key);
  void Text(const char* utf8);
  // The mouse did something: it joins the keys in the order it came.
  void Mouse(const MouseReport& report);
  // The events read so far are all there is: a held press goes out.
  void EndOfEvents();

  bool HasKey() const { return !keys_.empty(); }
  size_t Count() const { return keys_.size(); }
  Key PopKey();
  void Clear() { keys_.clear(); }

 private:
  void Add(KeyPress press);
  void SendHeld();

  std::deque<Key> keys_;
  uint8_t pointerColumn_ = 0, pointerRow_ = 0;  // the cell of the last press or drag
  bool holding_ = false;  // a character press with Ctrl or Alt waits for its text
  KeyPress held_{};
  Uint16 heldSdlModifiers_ = 0;
};

}  // namespace tintbox
