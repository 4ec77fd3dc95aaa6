// The file named on the command line, opened before the terminal is touched.
#include <sys/stat.h>

#include <cerrno>

#include "cli/CommandLine.h"
#include "files/ArtFiles.h"
#include "files/HostFiles.h"
#include "files/HostPaths.h"

namespace tintbox {

bool OpenStartFile(const std::string& name, StartPage& start) {
  start.name = name;
  struct stat st;
  if (stat(name.c_str(), &st) != 0 && errno == ENOENT) return true;  // a new file: an empty page
  std::string bytes;
  if (ReadArtFile(name, bytes) != FileFault::None) {
    PrintFault(name + ": " + std::string(ReadFaultReason(name)));
    return false;
  }
  std::string reason;
  if (!ReadArtIntoPage(name, bytes, start.page, start.notices, reason)) {
    PrintFault(name + ": " + reason);
    return false;
  }
  return true;
}

}  // namespace tintbox
