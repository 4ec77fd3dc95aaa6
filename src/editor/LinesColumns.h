// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opening and closing whole rows and columns at the editing cursor.

namespace tintbox {

void DeleteLine();
void InsertLine();
void DeleteColumn();
void InsertColumn();

}  // namespace tintbox
