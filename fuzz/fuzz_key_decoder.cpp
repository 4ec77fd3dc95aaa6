// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary terminal input, in arbitrary pieces, through the key decoder:
// pastes that never end, broken UTF-8, sequences cut anywhere, replies,
// mouse reports of every form, cut short, huge, or inside a paste.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "terminal/KeyDecoder.h"

namespace {

using namespace tintbox;

// A terminal's own sequences as terminfo would list them, given here so that
// nothing outside the instrumented code is reached.
std::vector<KeySequence> TerminalKeys() {
  return {
      {"\x1b[[A", KeyPress{.name = KeyName::F1}},
      {"\x1b\t", KeyPress{.name = KeyName::Tab, .modifiers = ModShift}},
      {"\x1b[G", KeyPress{.name = KeyName::Center}},
      {"\x1bOu", KeyPress{.name = KeyName::Center}},
      {"\x1b[11^", KeyPress{.name = KeyName::F1, .modifiers = ModCtrl}},
      {"\x1b[7$", KeyPress{.name = KeyName::Home, .modifiers = ModShift}},
  };
}

size_t RepliesSeen = 0;
void CountReply(std::string_view text, void*) { RepliesSeen += text.size(); }

int LiveModifiers() { return static_cast<int>(RepliesSeen & 7); }

KeyDecoder* MakeDecoder(bool utf8, bool live) {
  auto* decoder = new KeyDecoder(TerminalKeys(), utf8);
  for (ReplyKind kind : {ReplyKind::Csi, ReplyKind::Dcs, ReplyKind::Osc, ReplyKind::Apc})
    decoder->AwaitReply(kind, "", CountReply);
  decoder->AwaitReply(ReplyKind::Dcs, "1$r", CountReply);
  if (live) decoder->liveModifiers = LiveModifiers;
  return decoder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static KeyDecoder* utf8 = MakeDecoder(true, false);
  static KeyDecoder* raw = MakeDecoder(false, true);
  if (size == 0) return 0;
  KeyDecoder& decoder = (data[0] & 1) ? *utf8 : *raw;
  // The first byte also chooses the piece length; a piece ending on 0xFF is
  // followed by the wait running out (the Esc wait, or a paste's second).
  size_t piece = 1 + (data[0] >> 1) % 16;
  for (size_t i = 1; i < size; i += piece) {
    size_t n = size - i < piece ? size - i : piece;
    decoder.Feed(reinterpret_cast<const char*>(data + i), n);
    if (data[i + n - 1] == 0xFF) decoder.Flush();
    while (decoder.HasKey()) {
      Key key = decoder.PopKey();
      if (key.ch == 0 && key.scan == 0) __builtin_trap();  // a key with no code must never come out
      if (IsMouseKey(key)) {
        // A mouse key is never pasted, says a cell of the screen or none, and
        // reads back as itself.
        if (key.flags & (KeyPasted | KeyPasteStart)) __builtin_trap();
        MouseEvent event = MouseEventOf(key);
        if (event.column > ScreenColumns || event.row > ScreenRows || (event.column == 0) != (event.row == 0))
          __builtin_trap();
        Key again = MouseKey(event);
        if (again.ch != key.ch || again.scan != key.scan || again.flags != key.flags) __builtin_trap();
        continue;
      }
      if (key.flags & ~(KeyPasted | KeyPasteStart)) __builtin_trap();
    }
  }
  decoder.Flush();
  decoder.Flush();
  while (decoder.HasKey()) decoder.PopKey();
  return 0;
}
