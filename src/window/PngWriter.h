#pragma once
// A page as a PNG picture, drawn by the VGA renderer: 720 pixels wide and
// 16 pixels for each row from row 1 to the last used one.
#include <string>
#include <string_view>
#include <vector>

#include "editor/Page.h"
#include "files/HostFiles.h"
#include "window/VgaRenderer.h"

namespace tintbox {

// The rows of 80 video-memory words drawn as the VGA draws them (blinking
// characters shown, no cursor), encoded as an RGB PNG; empty when the
// encoder fails.
std::string EncodePng(const std::vector<uint16_t>& cells);

// A page from row 1 to its last used row, as video-memory words.
std::vector<uint16_t> PageCells(const PageGrid& page);

// Writes the Page as a PNG file, replacing the named file safely.
FileFault WritePagePng(std::string_view name);

}  // namespace tintbox
