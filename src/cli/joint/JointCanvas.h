// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A joint's canvas and the editor's page, each way, with the record's
// fields: the canvas's text is UTF-8, the page's and its record's CP437.
#include <string>
#include <string_view>

#include "document/Page.h"
#include "net/Messages.h"

namespace tintbox {

// A page's record as a joint holds it: the text fields in UTF-8, the
// comment lines one a line.
struct CanvasSauce {
  std::string title, author, group, comments;
  bool operator==(const CanvasSauce&) const = default;
};
CanvasSauce SauceOfPage(const PageGrid& page);
// Gives a page a joint's record text; a page without a record gets one
// when anything is filled in. The record's other fields stay as they are.
void PutSauceOnPage(const CanvasSauce& sauce, PageGrid& page);

// The font a page's record names, as a joint names it (the VGA's when the
// page names none), and whether its letters are 9 pixels apart (false
// when the record says 8 or nothing).
std::string FontNameOfPage(const PageGrid& page);
bool NinePixelsOfPage(const PageGrid& page);
// Give the page a joint's font name or letter spacing; a page without a
// record gets one only when it would say something.
void PutFontNameOnPage(std::string_view name, PageGrid& page);
void PutNinePixelsOnPage(bool nine, PageGrid& page);

// The page's columns and rows as a canvas: its width, its height.
net::Canvas CanvasOfPage(const PageGrid& page);
// A canvas onto a page (replaced); false with the reason when the page
// cannot hold it.
bool PutCanvasOnPage(const net::Canvas& canvas, PageGrid& page, std::string& reason);
// Whether a page can hold a canvas of this size, and the reason when not.
bool PageHoldsCanvas(int columns, int rows, std::string& reason);

std::string Cp437ToUtf8(std::string_view text);
// Characters CP437 has no code for become '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace tintbox
