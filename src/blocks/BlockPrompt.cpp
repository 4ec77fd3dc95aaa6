// SPDX-License-Identifier: GPL-2.0-or-later
#include "blocks/BlockPrompt.h"

#include "console/Colors.h"
#include "console/Console.h"
#include "console/Dialogs.h"

namespace tintbox {

void ShowBlockPrompt(std::string_view markup) {
  SetForeground(White);
  SetBackground(Blue);
  ShowPromptLine(markup);
}

void ShowPromptLine(std::string_view markup) {
  GotoXY(14, StatusRow);
  ClearToEndOfLine();
  GotoXY(14, StatusRow);
  WriteMarkup(markup);
}

}  // namespace tintbox
