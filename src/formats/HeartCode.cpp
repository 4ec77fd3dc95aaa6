// SPDX-License-Identifier: GPL-2.0-or-later
#include "formats/HeartCode.h"

#include <array>

#include "console/ColorPairTable.h"
#include "console/Colors.h"

namespace tintbox {

namespace {

constexpr uint8_t CodeCharacter(int index) {
  return static_cast<uint8_t>(index < 10 ? '0' + index : 'A' + index - 10);
}

// How far apart two colours look on the VGA, to find the nearest foreground
// for colours that no pair has.
constexpr int ColorDistance(int a, int b) {
  const RgbColor& x = VgaPalette[a];
  const RgbColor& y = VgaPalette[b];
  int d = 0;
  for (int delta : {x.red - y.red, x.green - y.green, x.blue - y.blue}) d += delta * delta;
  return d;
}

// A page the editor made only holds pair colours and the blank cell's, which
// is pair 0. A rescued or hand-made page may hold others: such a cell keeps
// its background, which covers the most of the picture, and takes the pair
// of that background whose foreground looks nearest (every background has at
// least one pair); ties go to the lower index.
constexpr std::array<std::array<uint8_t, 8>, 16> BuildCodeTable() {
  std::array<std::array<uint8_t, 8>, 16> table{};
  for (int fore = 0; fore < 16; ++fore) {
    for (int back = 0; back < 8; ++back) {
      int best = -1;
      int bestDistance = 0;
      for (int i = 0; i < ColorPairCount; ++i) {
        if (ColorPairs[i].back != back) continue;
        int d = ColorDistance(fore, ColorPairs[i].fore);
        if (best < 0 || d < bestDistance) {
          best = i;
          bestDistance = d;
        }
      }
      table[fore][back] = CodeCharacter(best < 0 ? 0 : best);
    }
  }
  return table;
}

constexpr auto CodeTable = BuildCodeTable();

constexpr int CodeIndex(uint8_t code) {
  if (code >= '0' && code <= '9') return code - '0';
  if (code >= 'A' && code <= 'Z') return code - 'A' + 10;
  if (code >= 'a' && code <= 'z') return code - 'a' + 10;
  return -1;
}

}  // namespace

uint8_t HeartCodeFor(uint8_t fore, uint8_t back) { return CodeTable[fore & 0x0F][back & 0x07]; }

bool IsHeartCodeCharacter(uint8_t ch) { return CodeIndex(ch) >= 0; }

HeartColors HeartCodeColors(uint8_t code) {
  int index = CodeIndex(code);
  const ColorPair& pair = ColorPairs[index < 0 ? 0 : index];
  return HeartColors{pair.fore, pair.back};
}

HeartDecoded HeartDecoder(HeartDecoderState& state, uint8_t byte) {
  HeartDecoded out;
  uint8_t p = state.previous;
  state.previous = byte;
  bool placed;
  if (byte == HeartCodeIntroducer && p != HeartCodeIntroducer) {
    placed = false;
  } else if (p == HeartCodeIntroducer && byte != HeartCodeIntroducer) {
    if (IsHeartCodeCharacter(byte)) {
      state.colors = HeartCodeColors(byte);
      out.newCode = true;
      placed = false;
    } else {
      placed = byte != 0x0D && byte != 0x0A;
    }
  } else if (byte == HeartCodeIntroducer) {
    placed = true;  // a doubled introducer is the character itself
  } else {
    placed = byte != 0x0D && byte != 0x0A;
  }
  out.colors = state.colors;
  if (placed) {
    out.place = true;
    out.character = byte;
  }
  return out;
}

}  // namespace tintbox
