// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's one pseudo-random generator: a 32-bit linear congruential one,
// seeded 0 at start and never from the clock, so every run draws the same.
#include <cstdint>

namespace tintbox {

extern uint32_t RandomSeed;
// A draw below n: the upper 16 bits of the next seed, modulo n.
uint16_t RandomBelow(uint16_t n);

}  // namespace tintbox
