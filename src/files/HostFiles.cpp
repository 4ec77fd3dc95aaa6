#include "files/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "console/WriteAll.h"
#include "files/HeartCode.h"
#include "files/HostPaths.h"

namespace tintbox {

namespace {

FileFault FaultOf(int error, FileFault otherwise) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FileFault::NoDirectory;
    case EACCES:
    case EPERM:
    case EROFS: return FileFault::NoPermission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileFault::DiskFull;
    case EISDIR: return FileFault::IsDirectory;
    default: return otherwise;
  }
}

FileFault WriteDevice(const std::string& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FaultOf(errno, FileFault::WriteFailed);
  FileFault fault = WriteAll(fd, bytes.data(), bytes.size()) ? FileFault::None : FaultOf(errno, FileFault::WriteFailed);
  close(fd);
  return fault;
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void SyncDirectory(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the rename has happened either way
  close(fd);
}

}  // namespace

std::string_view FileFaultMessage(FileFault fault) {
  switch (fault) {
    case FileFault::None: return "";
    case FileFault::NoDirectory: return "Not saved: no such directory.  Press a key.";
    case FileFault::NoPermission: return "Not saved: permission denied.  Press a key.";
    case FileFault::DiskFull: return "Not saved: the disk is full.  Press a key.";
    case FileFault::IsDirectory: return "Not saved: that name is a directory.  Press a key.";
    case FileFault::NotOrdinary: return "Not saved: not an ordinary file.  Press a key.";
    case FileFault::WriteFailed: return "Not saved: the file could not be written.  Press a key.";
    case FileFault::NotReadable: return "File could not be read.  Press a key.";
  }
  return "";
}

FileFault ReplaceFile(std::string_view name, std::string_view bytes) {
  std::string path = HostPath(name);
  struct stat st;
  if (path.back() == '/') {
    bool directory = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return directory ? FileFault::IsDirectory : FileFault::NoDirectory;
  }

  bool existing = stat(path.c_str(), &st) == 0;
  if (existing) {
    if (S_ISDIR(st.st_mode)) return FileFault::IsDirectory;
    if (S_ISCHR(st.st_mode)) return WriteDevice(path, bytes);
    if (!S_ISREG(st.st_mode)) return FileFault::NotOrdinary;
    // The rename would replace even a write-protected file; a file without
    // any write permission is read-only, for the superuser too.
    if ((st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) return FileFault::NoPermission;
    // Write beside the file a link points to, so that the link stays a link.
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) != nullptr) path = real;
  } else if (errno != ENOENT) {
    return FaultOf(errno, FileFault::WriteFailed);
  }

  std::string temp = DirectoryOf(path) + "/.tintbox-XXXXXX";
  std::vector<char> tempName(temp.begin(), temp.end());
  tempName.push_back('\0');
  int fd = mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0) return FaultOf(errno, FileFault::WriteFailed);

  FileFault fault = FileFault::None;
  if (!WriteAll(fd, bytes.data(), bytes.size()) || fsync(fd) != 0) fault = FaultOf(errno, FileFault::WriteFailed);
  if (fault == FileFault::None) {
    fchmod(fd, existing ? (st.st_mode & 07777) : NewFileMode());
    if (existing && fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only the superuser may give a file away; the owner stays the writer's.
    }
  }
  if (close(fd) != 0 && fault == FileFault::None) fault = FaultOf(errno, FileFault::WriteFailed);
  if (fault == FileFault::None && rename(tempName.data(), path.c_str()) != 0)
    fault = FaultOf(errno, FileFault::WriteFailed);
  if (fault != FileFault::None) {
    unlink(tempName.data());
    return fault;
  }
  SyncDirectory(DirectoryOf(path));
  return FileFault::None;
}

FileFault StreamScreenFile(std::string_view name, const std::function<bool(std::string_view piece)>& take) {
  // Not blocking in open, so that a named pipe with no writer cannot hang the dialog.
  int fd = open(HostPath(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FileFault::NotReadable;
  struct stat st;
  // Only ordinary files: a terminal or a device that never ends could hold the editor.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return FileFault::NotReadable;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  FileFault fault = FileFault::None;
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      fault = FileFault::NotReadable;
      break;
    }
    if (n == 0) break;
    std::string_view got(chunk, static_cast<size_t>(n));
    size_t end = got.find(static_cast<char>(ScreenFileEnd));
    std::string_view piece = got.substr(0, end);
    if (!piece.empty() && !take(piece)) break;
    if (end != std::string_view::npos) break;
  }
  close(fd);
  return fault;
}

}  // namespace tintbox
