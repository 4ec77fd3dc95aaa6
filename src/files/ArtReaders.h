#pragma once
// Readers of the art scene's files into a TextArt, and the binary writers.
// Each reader takes the file's data without its SAUCE record.
#include <string>
#include <string_view>

#include "files/TextArt.h"

namespace tintbox {

// ANSI art as the scene's viewers show it. brightBackgrounds: the file's
// record says blink is a bright background (SGR 100..107 are bright
// backgrounds either way, and then the picture has them on). columns: the
// width the piece was drawn at (0 for 80), where its lines wrap; columns past
// 80 are cut off.
void ReadAnsiArt(std::string_view data, bool brightBackgrounds, TextArt& art, int columns = 0);

// Binary text: a character and an attribute byte per cell, columns cells a
// row (80 unless the record says otherwise; columns past 80 are cut off).
void ReadBinaryText(std::string_view data, int columns, bool brightBackgrounds, TextArt& art);
std::string BinaryTextBytes(const TextArt& art);

// XBin, plain or compressed. Returns false, with the reason, when the data is
// not an XBin picture; a picture that ends early keeps what it has.
bool ReadXBin(std::string_view data, TextArt& art, std::string& reason);
// An XBin picture, 80 columns, compressed, with no palette or font.
std::string XBinBytes(const TextArt& art);

}  // namespace tintbox
