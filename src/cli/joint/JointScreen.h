// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a joint puts on the screen beside the page: the others' cursors as
// outlined cells (reversed ones on a device that draws no outlines), and on the status line the joint's name and head count, a
// notice, or the nicks of those in it.
#include <cstdint>
#include <string>

#include "console/Console.h"

namespace tintbox {

// Over the page as shown, while the main loop waits for a key (the
// console's decoration: never written into video memory).
void DecorateJointScreen(ScreenImage& shown);
// The file name's place on the status line: the joint's name and how many
// are in it, or that it is offline (CP437).
std::string JointLabel();
// Writes the label into the status line when it changed, so that dialogs
// show it too; only while the main loop waits (a prompt may use the row).
void KeepJointLabel();
// The nicks on the status line, on and off (a key's command).
void NicksCommand(uint8_t key);
// Draws the page's view again from the page.
void RepaintJointView();
// A cell the joint changed (on the page, from 1): drawn now when the main
// loop waits, else when it next does.
void ShowJointCell(int column, int pageRow);

}  // namespace tintbox
