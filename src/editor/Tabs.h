// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Tab distances and the tab setup dialog.

namespace tintbox {

void TabRight();
void TabLeft();
void TabSetupDialog();

}  // namespace tintbox
