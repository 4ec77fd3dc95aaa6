// SPDX-License-Identifier: GPL-2.0-or-later
// The file named on the command line, opened before the terminal is touched.
#include <sys/stat.h>

#include <cerrno>

#include "cli/CommandLine.h"
#include "files/OpenArtFile.h"
#include "formats/ArtFiles.h"
#include "host/HostFiles.h"
#include "host/HostPaths.h"
#include "files/FileFaults.h"

namespace tintbox {

bool OpenStartFile(const std::string& name, StartPage& start) {
  start.name = name;
  struct stat st;
  if (stat(name.c_str(), &st) != 0 && errno == ENOENT) return true;  // a new file: an empty page
  OpenedArt opened;
  if (!OpenArtFile(name, opened)) {
    PrintFault(name + ": " + (opened.fault != FileFault::None ? std::string(ReadFaultReason(name)) : opened.reason));
    return false;
  }
  start.page = std::move(opened.page);
  start.notices = std::move(opened.notices);
  return true;
}

}  // namespace tintbox
