// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Page's look on the screen (console PageLook): its file's font, the
// font its record names and the record's letter spacing, for a device that
// draws glyphs itself.
#include "console/ConsoleDevice.h"
#include "document/Page.h"

namespace tintbox {

// Whether a look is that of a page; a page of the VGA's font and 9-pixel
// cells has none (nullptr).
bool IsLookOf(const PageLook* look, const PageGrid& page);
// Gives the screen the Page's look when it is another than the screen's,
// and draws the view in it: the page drawing procedures and the main loop
// ask first, so a page that came by any way (a file, undo, a joint, the
// record's dialog) shows its own.
void UsePageLook();

}  // namespace tintbox
