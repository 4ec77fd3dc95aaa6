// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/ScreenFiles.h"

#include "editor/PageView.h"
#include "formats/ArtFiles.h"
#include "formats/ScreenFormats.h"
#include "files/FileDialog.h"

namespace tintbox {

FileFault WriteArtScreen(std::string_view name, const ArtWriterEntry& writer, const PageGrid& page) {
  return ReplaceFile(DialogHostPath(name), writer.write(page, TodaysSauceDate()));
}
FileFault WriteArtScreen(std::string_view name, const ArtWriterEntry& writer) { return WriteArtScreen(name, writer, Page); }

FileFault WriteHeartScreen(std::string_view name) { return ReplaceFile(DialogHostPath(name), HeartScreenBytes(Page)); }

FileFault StreamScreenFile(std::string_view hostPath, const std::function<bool(std::string_view piece)>& take) {
  bool ended = false;
  return StreamFile(hostPath, [&](std::string_view chunk) {
    const size_t end = chunk.find(static_cast<char>(ScreenFileEnd));
    ended = end != std::string_view::npos;
    std::string_view piece = chunk.substr(0, end);
    return (piece.empty() || take(piece)) && !ended;
  });
}

}  // namespace tintbox
