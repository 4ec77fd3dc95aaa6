// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/WindowKeys.h"

#include <array>
#include <cstring>

#include "console/Utf8.h"

namespace tintbox {

namespace {

struct NamedSdlKey {
  SDL_Keycode key;
  KeyName name;
};

constexpr std::array<NamedSdlKey, 27> NamedKeys = {{
    {SDLK_BACKSPACE, KeyName::Backspace}, {SDLK_TAB, KeyName::Tab},     {SDLK_RETURN, KeyName::Enter},
    {SDLK_KP_ENTER, KeyName::Enter},      {SDLK_ESCAPE, KeyName::Esc},  {SDLK_UP, KeyName::Up},
    {SDLK_DOWN, KeyName::Down},           {SDLK_LEFT, KeyName::Left},   {SDLK_RIGHT, KeyName::Right},
    {SDLK_HOME, KeyName::Home},           {SDLK_END, KeyName::End},     {SDLK_PAGEUP, KeyName::PgUp},
    {SDLK_PAGEDOWN, KeyName::PgDn},       {SDLK_INSERT, KeyName::Ins},  {SDLK_DELETE, KeyName::Del},
    {SDLK_F1, KeyName::F1},               {SDLK_F2, KeyName::F2},       {SDLK_F3, KeyName::F3},
    {SDLK_F4, KeyName::F4},               {SDLK_F5, KeyName::F5},       {SDLK_F6, KeyName::F6},
    {SDLK_F7, KeyName::F7},               {SDLK_F8, KeyName::F8},       {SDLK_F9, KeyName::F9},
    {SDLK_F10, KeyName::F10},             {SDLK_F11, KeyName::F11},     {SDLK_F12, KeyName::F12},
}};

// The keypad: with Num Lock off its keys move the cursor, with it on they
// are characters.
struct KeypadSdlKey {
  SDL_Keycode key;
  KeyName name;  // with Num Lock off; None when the key is always a character
  char character;
};

constexpr std::array<KeypadSdlKey, 15> KeypadKeys = {{
    {SDLK_KP_0, KeyName::Ins, '0'},    {SDLK_KP_1, KeyName::End, '1'},     {SDLK_KP_2, KeyName::Down, '2'},
    {SDLK_KP_3, KeyName::PgDn, '3'},   {SDLK_KP_4, KeyName::Left, '4'},    {SDLK_KP_5, KeyName::Center, '5'},
    {SDLK_KP_6, KeyName::Right, '6'},  {SDLK_KP_7, KeyName::Home, '7'},    {SDLK_KP_8, KeyName::Up, '8'},
    {SDLK_KP_9, KeyName::PgUp, '9'},   {SDLK_KP_PERIOD, KeyName::Del, '.'}, {SDLK_KP_DIVIDE, KeyName::None, '/'},
    {SDLK_KP_MULTIPLY, KeyName::None, '*'}, {SDLK_KP_MINUS, KeyName::None, '-'}, {SDLK_KP_PLUS, KeyName::None, '+'},
}};

bool IsCharacter(const KeyPress& press) { return press.name == KeyName::None && press.codePoint != 0; }

// The next code point of the UTF-8 text up to end, or U+FFFD for a broken
// sequence.
char32_t NextCodePoint(const char*& p, const char* end) {
  char32_t ch;
  int length = DecodeUtf8(p, static_cast<size_t>(end - p), ch);
  if (length > 0) {
    p += length;
    return ch;
  }
  p = length < 0 ? p - length : end;
  return ReplacementCharacter;
}

char32_t Lower(char32_t ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; }

}  // namespace

uint8_t ModifiersFor(Uint16 sdl) {
  uint8_t mods = 0;
  if (sdl & KMOD_SHIFT) mods |= ModShift;
  if (sdl & KMOD_CTRL) mods |= ModCtrl;
  if (sdl & KMOD_ALT) mods |= ModAlt;
  return mods;
}

KeyPress KeyPressFor(SDL_Keycode key, Uint16 sdlModifiers) {
  for (const NamedSdlKey& named : NamedKeys)
    if (named.key == key) return KeyPress{.name = named.name};
  for (const KeypadSdlKey& pad : KeypadKeys) {
    if (pad.key != key) continue;
    if (pad.name != KeyName::None && !(sdlModifiers & KMOD_NUM)) return KeyPress{.name = pad.name};
    return KeyPress{.codePoint = static_cast<char32_t>(pad.character)};
  }
  // A character key: SDL names it by its character on the layout, unshifted.
  if (key >= 0x20 && key < 0x7F) return KeyPress{.codePoint = static_cast<char32_t>(key)};
  if (key > 0x7F && !(key & SDLK_SCANCODE_MASK)) return KeyPress{.codePoint = static_cast<char32_t>(key)};
  return KeyPress{};
}

bool WindowKeys::KeyDown(const SDL_Keysym& key) {
  SendHeld();
  KeyPress press = KeyPressFor(key.sym, key.mod);
  press.modifiers = ModifiersFor(key.mod);
  if (press.name == KeyName::Enter && (press.modifiers & ModAlt)) return false;
  if (press.name != KeyName::None) {
    Add(press);
  } else if (IsCharacter(press) && (press.modifiers & (ModCtrl | ModAlt)) && !(key.mod & KMOD_MODE)) {
    // Ctrl-letter or Alt-letter, unless its text shows a layout's AltGr.
    holding_ = true;
    held_ = press;
    heldSdlModifiers_ = key.mod;
  }
  // A plain character key is typed by the text event that follows it.
  return true;
}

void WindowKeys::Text(const char* utf8) {
  const char* p = utf8;
  const char* end = utf8 + std::strlen(utf8);
  if (holding_) {
    holding_ = false;
    // The key's own character with Alt or Ctrl is the key; anything else was
    // made by AltGr (Right Alt, or Ctrl with Alt) and is typed.
    bool altGr = (heldSdlModifiers_ & KMOD_RALT) || (heldSdlModifiers_ & KMOD_CTRL && heldSdlModifiers_ & KMOD_ALT);
    const char* peek = p;
    char32_t first = peek != end ? NextCodePoint(peek, end) : 0;
    if (!altGr || Lower(first) == held_.codePoint) {
      Add(held_);
      return;
    }
  }
  while (p != end) Add(KeyPress{.codePoint = NextCodePoint(p, end)});
}

void WindowKeys::Mouse(const MouseReport& report) {
  SendHeld();
  Key key = MouseKeyFor(report);
  if (IsNoKey(key)) return;
  // SDL tells every pixel a pointer moves; a drag needs each cell once, and
  // not the cell its press was on.
  const MouseEvent event = MouseEventOf(key);
  if (event.action == MouseAction::Drag && event.column == pointerColumn_ && event.row == pointerRow_) return;
  pointerColumn_ = event.column;
  pointerRow_ = event.row;
  keys_.push_back(key);
}

void WindowKeys::EndOfEvents() { SendHeld(); }

void WindowKeys::SendHeld() {
  if (!holding_) return;
  holding_ = false;
  Add(held_);
}

void WindowKeys::Add(KeyPress press) {
  Key key = BiosKeyFor(press);
  if (!IsNoKey(key)) keys_.push_back(key);
}

Key WindowKeys::PopKey() {
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace tintbox
