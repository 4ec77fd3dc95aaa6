// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The screen files of the file commands on the host, and a heart-code file on
// the console for the view command.
#include <functional>
#include <string_view>

#include "formats/ArtFiles.h"
#include "formats/HeartCode.h"
#include "host/HostFiles.h"

namespace tintbox {

// Replace the named file with the Page (or another page) in a format.
FileFault WriteArtScreen(std::string_view name, const ArtWriterEntry& writer);
FileFault WriteArtScreen(std::string_view name, const ArtWriterEntry& writer, const PageGrid& page);
FileFault WriteHeartScreen(std::string_view name);

// Hands a screen file to take in pieces, up to its end or its first 0x1A
// byte (which ends a screen file), or until take returns false. Nothing from
// the 0x1A on is handed over, and no piece is empty.
FileFault StreamScreenFile(std::string_view hostPath, const std::function<bool(std::string_view piece)>& take);

// A heart-code file written onto the console piece by piece.
struct HeartConsoleWriter {
  HeartDecoderState decoder;
  int count = 0;  // characters written on the current screen row
};
// Decodes the next bytes onto the console at its cursor, with the console's
// writing rules: wrapping at column 80 and scrolling past the last row. False
// once a 0x1A byte has come.
bool WriteHeartToConsole(HeartConsoleWriter& writer, std::string_view bytes);

}  // namespace tintbox
