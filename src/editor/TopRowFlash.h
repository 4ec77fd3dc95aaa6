// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A short message at the top right of the page: shown for its wait, then the
// page cells under it come back in their own colours.
#include <cstdint>
#include <string_view>

namespace tintbox {

void FlashOnTopRow(int column, std::string_view text, uint8_t fore, uint8_t back, unsigned ms);

}  // namespace tintbox
