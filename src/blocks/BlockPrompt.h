// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pieces shared by block mode and the block commands: the prompt line over
// the status line, and the key codes they test.
#include <cstdint>
#include <string_view>

#include "console/Console.h"
#include "console/KeyCodes.h"

namespace tintbox {

// Clears row 25 from column 14 on Blue and writes the markup text there.
void ShowBlockPrompt(std::string_view markup);
// The same in the colours left by what was drawn before: the commands' own
// questions follow block mode's prompts on the Blue they leave behind, and the
// cleared end of the line keeps the colour last set.
void ShowPromptLine(std::string_view markup);

}  // namespace tintbox
