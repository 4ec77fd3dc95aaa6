// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/OpenArtFile.h"

#include "formats/ArtFiles.h"

namespace tintbox {

bool OpenArtFile(std::string_view hostPath, OpenedArt& opened) {
  opened.notices.clear();
  opened.reason.clear();
  std::string bytes;
  opened.fault = ReadArtFile(hostPath, bytes);
  if (opened.fault != FileFault::None) return false;
  return ReadArtIntoPage(hostPath, bytes, opened.page, opened.notices, opened.reason);
}

}  // namespace tintbox
