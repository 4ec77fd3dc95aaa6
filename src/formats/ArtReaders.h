#pragma once
// Readers of the art scene's files into a page of their own, and the binary
// writers. Each reader takes the file's data without its SAUCE record, and
// adds a line to the notices for each thing the page could not keep.
#include <string>
#include <string_view>
#include <vector>

#include "document/Page.h"

namespace tintbox {

// What every reader, load and open says of a file taller than a page.
constexpr std::string_view TooManyRowsMessage = "The file has over 9999 rows; only those are loaded.";

// ANSI art as the scene's viewers show it. brightBackgrounds: the file's
// record says blink is a bright background (SGR 100..107 are bright
// backgrounds either way, and then the page has them on). columns: the
// width the piece was drawn at (0 for 80), where its lines wrap; columns past
// 80 are cut off.
void ReadAnsiArt(std::string_view data, bool brightBackgrounds, PageGrid& page, std::vector<std::string>& notices,
                 int columns = 0);

// Binary text: a character and an attribute byte per cell, columns cells a
// row (80 unless the record says otherwise; columns past 80 are cut off).
void ReadBinaryText(std::string_view data, int columns, bool brightBackgrounds, PageGrid& page,
                    std::vector<std::string>& notices);
// Rows 1..height of a page as binary text.
std::string BinaryTextBytes(const PageGrid& page);

// XBin, plain or compressed. Returns false, with the reason, when the data is
// not an XBin picture; a picture that ends early keeps what it has.
bool ReadXBin(std::string_view data, PageGrid& page, std::vector<std::string>& notices, std::string& reason);
// Rows 1..height of a page as an XBin picture, compressed, with no palette or font.
std::string XBinBytes(const PageGrid& page);

}  // namespace tintbox
