// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The prompt line over the status line that block mode and the block commands
// share.
#include <string_view>

namespace tintbox {

// Clears row 25 from column 14 on Blue and writes the markup text there.
void ShowBlockPrompt(std::string_view markup);
// The same in the colours left by what was drawn before: the commands' own
// questions follow block mode's prompts on the Blue they leave behind, and the
// cleared end of the line keeps the colour last set.
void ShowPromptLine(std::string_view markup);

}  // namespace tintbox
