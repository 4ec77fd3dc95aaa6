// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opening an art file of any format the editor reads, for Alt-O, a file named
// on the command line and a conversion alike: the file is read and taken
// apart before anything else changes.
#include <string>
#include <string_view>
#include <vector>

#include "document/Page.h"
#include "host/HostFiles.h"

namespace tintbox {

struct OpenedArt {
  PageGrid page;
  std::vector<std::string> notices;  // what the page could not keep, a line each
  FileFault fault = FileFault::None;  // the file could not be read
  std::string reason;                 // or it is not a file of its format
};

// True with the page when the file could be read and is of its format.
bool OpenArtFile(std::string_view hostPath, OpenedArt& opened);

}  // namespace tintbox
