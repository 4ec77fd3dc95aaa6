// Arbitrary terminal input, in arbitrary pieces, through the key decoder:
// pastes that never end, broken UTF-8, sequences cut anywhere.
#include <cstddef>
#include <cstdint>

#include "terminal/KeyDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tintbox::KeyDecoder utf8("xterm", true);
  static tintbox::KeyDecoder raw("linux", false);
  if (size == 0) return 0;
  tintbox::KeyDecoder& decoder = (data[0] & 1) ? utf8 : raw;
  // The first byte also chooses the piece length; a piece ending on 0xFF is
  // followed by the Esc wait running out.
  size_t piece = 1 + (data[0] >> 1) % 16;
  for (size_t i = 1; i < size; i += piece) {
    size_t n = size - i < piece ? size - i : piece;
    decoder.Feed(reinterpret_cast<const char*>(data + i), n);
    if (data[i + n - 1] == 0xFF) decoder.Flush();
    while (decoder.HasKey()) {
      tintbox::Key key = decoder.PopKey();
      if (key.ch == 0 && key.scan == 0) __builtin_trap();  // a key with no code must never come out
    }
  }
  decoder.Flush();
  while (decoder.HasKey()) decoder.PopKey();
  return 0;
}
