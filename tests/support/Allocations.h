// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Counts the test program's allocations, for the code that must make none
// (what runs in a signal handler).
#include <cstddef>

namespace tintbox::testing {

// How many times operator new has run in this program so far.
size_t AllocationsSoFar();

}  // namespace tintbox::testing
