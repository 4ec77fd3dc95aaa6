// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/Random.h"

namespace tintbox {

uint32_t RandomSeed = 0;

uint16_t RandomBelow(uint16_t n) {
  RandomSeed = RandomSeed * 134775813u + 1u;
  uint16_t high = static_cast<uint16_t>(RandomSeed >> 16);
  return n == 0 ? 0 : static_cast<uint16_t>(high % n);
}

}  // namespace tintbox
