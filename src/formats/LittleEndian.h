// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 16- and 32-bit numbers of the DOS file formats, low byte first: read
// from a file's bytes at an offset, written into a record or appended.
// Readers check that the bytes are there before they read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tintbox {

inline uint16_t ReadWord(std::string_view data, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8);
}

inline uint32_t ReadLong(std::string_view data, size_t at) {
  return ReadWord(data, at) | static_cast<uint32_t>(ReadWord(data, at + 2)) << 16;
}

inline void PutWord(char* out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

inline void PutLong(char* out, size_t at, uint32_t v) {
  PutWord(out, at, static_cast<uint16_t>(v & 0xFFFF));
  PutWord(out, at + 2, static_cast<uint16_t>(v >> 16));
}

inline void AppendWord(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

}  // namespace tintbox
