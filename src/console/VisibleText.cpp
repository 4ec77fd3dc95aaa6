// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/VisibleText.h"

#include "console/Utf8.h"

namespace tintbox {

namespace {

// The length of the UTF-8 character at text[i], or 0 when it is none.
size_t Utf8Length(std::string_view text, size_t i) {
  char32_t ch;
  int length = DecodeUtf8(text.data() + i, text.size() - i, ch);
  return length > 0 ? static_cast<size_t>(length) : 0;
}

// Puts piece after out's length if it fits with the NUL; false when it does not.
bool Put(char* out, size_t capacity, size_t& length, const char* piece, size_t size) {
  if (length + size + 1 > capacity) return false;
  for (size_t k = 0; k < size; ++k) out[length++] = piece[k];
  out[length] = '\0';
  return true;
}

// Writes \xHH for the byte into piece; returns the size.
size_t Escape(unsigned char b, char* piece) {
  constexpr char Hex[] = "0123456789abcdef";
  piece[0] = '\\';
  piece[1] = 'x';
  piece[2] = Hex[b >> 4];
  piece[3] = Hex[b & 15];
  return 4;
}

}  // namespace

size_t AppendVisible(char* out, size_t capacity, size_t length, std::string_view text) {
  if (capacity == 0) return 0;
  if (length >= capacity) length = capacity - 1;
  out[length] = '\0';
  for (size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    char piece[8];
    size_t size = 0, taken = 1;
    size_t n = b < 0x80 ? 1 : Utf8Length(text, i);
    if (b == '\\') {
      piece[0] = piece[1] = '\\';
      size = 2;
    } else if (b < 0x20 || b == 0x7F || n == 0) {
      size = Escape(b, piece);
    } else if (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      // U+0080..U+009F: the C1 controls, CSI and OSC among them.
      size = Escape(b, piece);
      size += Escape(static_cast<unsigned char>(text[i + 1]), piece + size);
      taken = 2;
    } else {
      for (size_t k = 0; k < n; ++k) piece[k] = text[i + k];
      size = taken = n;
    }
    if (!Put(out, capacity, length, piece, size)) break;
    i += taken;
  }
  return length;
}

std::string VisibleText(std::string_view text) {
  std::string out(text.size() * 8 + 1, '\0');  // a C1 control is 2 bytes, shown in 8
  out.resize(AppendVisible(out.data(), out.size(), 0, text));
  return out;
}

}  // namespace tintbox
