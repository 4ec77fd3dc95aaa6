// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// UTF-8, one decoder and one encoder for everything that meets it: the
// terminal's and the window's keys, names shown on the screen, the
// terminal's glyphs and the joint's text. The decoder takes well-formed
// UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF.
#include <array>
#include <cstddef>
#include <string>

namespace tintbox {

// What a broken sequence stands for.
constexpr char32_t ReplacementCharacter = 0xFFFD;

// The character at the front of the n bytes at p (n >= 1): its length, with
// ch set; 0 when the n bytes end inside it; or minus the number of bytes
// that begin no character (a stray continuation byte, a lead byte that
// starts no well-formed sequence, and what came before a wrong byte).
template <typename Byte>
constexpr int DecodeUtf8(const Byte* p, size_t n, char32_t& ch) {
  const auto b = static_cast<unsigned char>(p[0]);
  int more;
  unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the first
  if (b < 0x80) {
    ch = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    more = 1;
    ch = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    more = 2;
    ch = b & 0x0F;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    more = 3;
    ch = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  for (int k = 1; k <= more; ++k) {
    if (static_cast<size_t>(k) >= n) return 0;
    const auto c = static_cast<unsigned char>(p[k]);
    if (c < low || c > high) return -k;
    low = 0x80;
    high = 0xBF;
    ch = ch << 6 | (c & 0x3F);
  }
  return more + 1;
}

// ch (at most U+10FFFF) in UTF-8 at out; returns its length, 1 to 4.
constexpr size_t EncodeUtf8(char32_t ch, char* out) {
  if (ch < 0x80) {
    out[0] = static_cast<char>(ch);
    return 1;
  }
  size_t length = ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
  constexpr unsigned char Lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (size_t k = length - 1; k > 0; --k, ch >>= 6) out[k] = static_cast<char>(0x80 | (ch & 0x3F));
  out[0] = static_cast<char>(Lead[length] | ch);
  return length;
}

// The same, its unused bytes zero.
inline void EncodeUtf8(char32_t ch, std::array<char, 4>& out) {
  out = {};
  EncodeUtf8(ch, out.data());
}

inline void AppendUtf8(std::string& out, char32_t ch) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(ch, bytes));
}

}  // namespace tintbox
