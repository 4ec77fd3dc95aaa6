// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Row 25: cursor position, colour sample, file name and the F-key characters,
// plus the insert flash at the top right of the page.
#include <cstdint>

namespace tintbox {

// Section codes: 'A' all and the flash, 'O' all but the flash, '1' position,
// '2' colour sample, '3' file name, '4' function keys, '5' insert flash.
void RefreshStatus(uint8_t code);

}  // namespace tintbox
