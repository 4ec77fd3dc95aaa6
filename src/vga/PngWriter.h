// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A page as a PNG picture, drawn by the VGA renderer: 9 pixels a column (720 for 80),
// or 8 when its SAUCE record asks for 8-pixel letter spacing, and
// as many pixels as its font has rows (the VGA's 16) for each row from row 1
// to the last used one. The picture is made
// one row of cells at a time and its bytes go out as they are compressed, so
// the memory it takes does not grow with the page. Its colours go in a
// palette when there are at most 256 of them (the 16 of the VGA in 4 bits a
// pixel), else each pixel is written in red, green and blue.
#include <string>
#include <string_view>
#include <vector>

#include "document/Page.h"
#include "host/HostFiles.h"
#include "vga/VgaRenderer.h"

namespace tintbox {

// A picture of width x height pixels, line after line, as an RGB PNG; empty
// when the sizes do not match or the encoder fails.
std::string EncodePng(const std::vector<Pixel>& pixels, int width, int height);

// A page cell as a video-memory word, the background's bit 3 in bit 7.
uint16_t PageCellWord(const Cell& cell);
// A page from row 1 to its last used row (of all its rows), as video-memory
// words, the page's width to a row.
std::vector<uint16_t> PageCells(const PageGrid& page);

// The width of the picture's cells: 8 pixels when the page's record asks for
// 8-pixel letter spacing, else the VGA's 9.
int PictureCellWidth(const PageGrid& page);
// The page's picture (as the screen shows it, blinking characters in the
// phase in which they show), its PNG bytes handed to put as they are made;
// false when the encoder fails or put refuses them.
bool StreamPagePng(const PageGrid& page, const FileBytesSink& put);
// The same picture whole.
std::string PagePng(const PageGrid& page);

// Writes the page as a PNG file, replacing the host's file safely.
FileFault WritePagePng(const PageGrid& page, std::string_view hostPath);

}  // namespace tintbox
