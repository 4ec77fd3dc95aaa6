// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A page as a PNG picture, drawn by the VGA renderer: 9 pixels a column (720 for 80) and
// 16 pixels for each row from row 1 to the last used one.
#include <string>
#include <string_view>
#include <vector>

#include "editor/PageView.h"
#include "host/HostFiles.h"
#include "vga/VgaRenderer.h"

namespace tintbox {

// A picture of width x height pixels, line after line, as an RGB PNG; empty
// when the sizes do not match or the encoder fails.
std::string EncodePng(const std::vector<Pixel>& pixels, int width, int height);

// The rows of 80 video-memory words drawn as the VGA draws them (no cursor;
// blinking characters shown, or attribute bit 7 as bright backgrounds),
// encoded as an RGB PNG; empty when the encoder fails.
std::string EncodePng(const std::vector<uint16_t>& cells, bool brightBackgrounds);
// The same for rows of another number of columns: 9 pixels each.
// Cells of 24-bit colours of their own (by index) are drawn in them.
std::string EncodePng(const std::vector<uint16_t>& cells, int columns, bool brightBackgrounds,
                      const OwnColorMap& own = {});

// A page from row 1 to its last used row (of all its rows), as video-memory
// words with the background's bit 3 in bit 7, the page's width to a row.
std::vector<uint16_t> PageCells(const PageGrid& page);
// The page as a PNG picture.
std::string PagePng(const PageGrid& page);

// Writes the Page as a PNG file, replacing the named file safely.
FileFault WritePagePng(std::string_view name);

}  // namespace tintbox
