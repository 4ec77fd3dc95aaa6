// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Row 25: cursor position, colour sample, file name and the F-key characters,
// plus the insert flash at the top right of the page.
#include <cstdint>
#include <string>

namespace tintbox {

// What the file name's place shows instead of the file's name, when set
// (a joint's name and head count, in CP437): dialogs over the page keep it.
extern std::string (*StatusLineName)();

// Section codes: 'A' all and the flash, 'O' all but the flash, '1' position,
// '2' colour sample, '3' file name, '4' function keys, '5' insert flash.
void RefreshStatus(uint8_t code);

}  // namespace tintbox
