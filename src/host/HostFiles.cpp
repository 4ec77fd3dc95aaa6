// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/HostFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/SignalsHeld.h"
#include "host/WriteAll.h"

namespace tintbox {

namespace {

std::string DirectoryOf(const std::string& path);

// A save under way keeps its temporary file's name here until the rename, so
// that an end by a signal can remove the file (no allocation on that path).
char pendingTemp[PATH_MAX];
volatile sig_atomic_t tempPending = 0;

// Creates the temporary file beside the target; -1 with errno when it cannot.
int CreateTemporaryFile(const std::string& path) {
  std::string temp = DirectoryOf(path) + "/.tintbox-XXXXXX";
  if (temp.size() >= sizeof pendingTemp) {
    errno = ENAMETOOLONG;
    return -1;
  }
  SignalsHeld held;
  std::memcpy(pendingTemp, temp.c_str(), temp.size() + 1);
  int fd = mkostemp(pendingTemp, O_CLOEXEC);
  tempPending = fd >= 0;
  return fd;
}

void ForgetTemporaryFile() {
  SignalsHeld held;
  tempPending = 0;
}

// A file written in place keeps its old bytes here until the new ones are
// safely down, so that a failed write, or an end by a signal, puts them back:
// only as far as new bytes went, so that a write stopped by the file-size
// limit does not try to rewrite old bytes past it.
// A file too big to hold in memory keeps them in a copy beside it instead.
struct InPlaceWrite {
  int fd = -1;
  const char* old = nullptr;  // the old bytes in memory, or
  int oldCopy = -1;           // in the copy beside the file
  size_t oldSize = 0;
  std::atomic<size_t> touched{0};  // the old bytes before this offset may be gone
  std::atomic<bool> cut{false};    // the file may be shorter than its old bytes
};
InPlaceWrite inPlace;
volatile sig_atomic_t inPlacePending = 0;

// The copy of a big file's old bytes that the last save kept, as it could
// not put them back.
std::string keptOldBytes;

// The big file a save writes in place, for the ending path's word when its
// old bytes cannot be put back (their copy's name is in pendingTemp).
char inPlaceName[PATH_MAX];
volatile sig_atomic_t keptAtEnd = 0;

// An old file bigger than this is copied beside the file, not held in
// memory, to be written in place.
constexpr off_t InPlaceLimit = off_t{64} << 20;

FileFault FaultOf(int error, FileFault otherwise) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FileFault::NoDirectory;
    case EACCES:
    case EPERM:
    case EROFS: return FileFault::NoPermission;
    case ENOSPC:
    case EDQUOT: return FileFault::DiskFull;
    case EFBIG: return FileFault::SizeLimit;
    case EISDIR: return FileFault::IsDirectory;
    default: return otherwise;
  }
}

// Makes the bytes into the file from where it stands; false when they could
// not all be made or written, with errno telling why a write failed (0 when
// only the making did).
bool MakeInto(int fd, const FileBytesMaker& make) {
  int writeError = 0;
  const bool made = make([&](std::string_view piece) {
    if (WriteAll(fd, piece.data(), piece.size())) return true;
    writeError = errno;
    return false;
  });
  errno = writeError;
  return made && writeError == 0;
}

FileFault WriteDevice(const std::string& path, const FileBytesMaker& make) {
  int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FaultOf(errno, FileFault::WriteFailed);
  FileFault fault = MakeInto(fd, make) ? FileFault::None : FaultOf(errno, FileFault::WriteFailed);
  close(fd);
  return fault;
}

// Writes the bytes over the start of the file and cuts it to their length.
// `touched` is raised before each write, so that a signal in the middle of
// one finds its bytes counted, and set to what was written after it.
bool WriteOver(int fd, const FileBytesMaker& make) {
  constexpr size_t Piece = size_t{1} << 16;
  size_t at = 0;
  int writeError = 0;
  const bool made = make([&](std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      size_t n = std::min(Piece, bytes.size() - done);
      inPlace.touched = std::max(inPlace.touched.load(), at + n);
      ssize_t written = pwrite(fd, bytes.data() + done, n, static_cast<off_t>(at));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        writeError = errno;
        return false;
      }
      done += static_cast<size_t>(written);
      at += static_cast<size_t>(written);
    }
    return true;
  });
  errno = writeError;
  if (!made || writeError != 0) return false;
  if (at < inPlace.oldSize) inPlace.cut = true;
  return ftruncate(fd, static_cast<off_t>(at)) == 0;
}

// Puts the old bytes back over what the new ones touched, and the old
// length; true when the file is as it was. Safe in a signal handler.
bool PutBackOldBytes() {
  size_t end = inPlace.cut ? inPlace.oldSize : std::min(inPlace.touched.load(), inPlace.oldSize);
  size_t at = 0;
  char piece[16384];  // on the stack: the handler may interrupt the same procedure
  while (at < end) {
    const char* from = inPlace.old + at;
    size_t size = end - at;
    if (inPlace.oldCopy >= 0) {
      ssize_t got = pread(inPlace.oldCopy, piece, std::min(size, sizeof piece), static_cast<off_t>(at));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      from = piece;
      size = static_cast<size_t>(got);
    }
    ssize_t n = pwrite(inPlace.fd, from, size, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    // Past the file-size limit: no new byte went there either.
    if (n < 0 && errno == EFBIG && !inPlace.cut) break;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  struct stat st;
  if (fstat(inPlace.fd, &st) != 0) return false;
  if (static_cast<size_t>(st.st_size) != inPlace.oldSize && ftruncate(inPlace.fd, static_cast<off_t>(inPlace.oldSize)) != 0)
    return false;
  return fsync(inPlace.fd) == 0;
}

// Reads the whole file, up to the in-place limit (a file may have grown
// since it was looked at); false when it cannot be read or is bigger.
bool ReadWhole(int fd, std::string& bytes) {
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(chunk, static_cast<size_t>(n));
    if (bytes.size() > static_cast<size_t>(InPlaceLimit)) return false;
  }
}

// Copies the file's bytes into a temporary file beside it; the copy's
// descriptor, or -1 with errno (and no copy left) when it cannot.
int CopyBeside(const std::string& path, int fd, size_t& size) {
  int copy = CreateTemporaryFile(path);
  if (copy < 0) return -1;
  char chunk[65536];
  size = 0;
  for (;;) {
    ssize_t n = pread(fd, chunk, sizeof chunk, static_cast<off_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 && fsync(copy) == 0) return copy;
    if (n <= 0 || !WriteAll(copy, chunk, static_cast<size_t>(n))) break;
    size += static_cast<size_t>(n);
  }
  int error = errno;
  close(copy);
  unlink(pendingTemp);
  ForgetTemporaryFile();
  errno = error;
  return -1;
}

// Writes an existing file in place, for a file the directory would not let
// a new file replace, or one with more than one name (a rename would split
// them). The old bytes are put back when the new ones cannot be written:
// from memory, or for a big file from a copy beside it. When there is room
// for neither, the file is left alone and the save fails.
FileFault WriteInPlace(const std::string& path, const FileBytesMaker& make, bool big) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FaultOf(errno, FileFault::WriteFailed);
  std::string old;
  int copy = -1;
  size_t oldSize = 0;
  if (big) {
    if (path.size() >= sizeof inPlaceName) {
      close(fd);
      return FileFault::WriteFailed;
    }
    std::memcpy(inPlaceName, path.c_str(), path.size() + 1);
    copy = CopyBeside(path, fd, oldSize);
    if (copy < 0) {
      FileFault fault = FaultOf(errno, FileFault::WriteFailed);
      close(fd);
      return fault;
    }
  } else if (!ReadWhole(fd, old)) {
    close(fd);
    return FileFault::WriteFailed;
  } else {
    oldSize = old.size();
  }
  {
    SignalsHeld held;
    inPlace.fd = fd;
    inPlace.old = old.data();
    inPlace.oldCopy = copy;
    inPlace.oldSize = oldSize;
    inPlace.touched = 0;
    inPlace.cut = false;
    inPlacePending = 1;
  }
  FileFault fault = FileFault::None;
  if (!WriteOver(fd, make) || fsync(fd) != 0) {
    fault = FaultOf(errno, FileFault::WriteFailed);
    if (!PutBackOldBytes()) fault = FileFault::OldFileDamaged;
  }
  {
    SignalsHeld held;
    inPlacePending = 0;
  }
  if (copy >= 0) {
    close(copy);
    // A copy of a file that could not be put back is all that is left of it.
    if (fault == FileFault::OldFileDamaged) keptOldBytes = pendingTemp;
    else unlink(pendingTemp);
    ForgetTemporaryFile();
  }
  if (close(fd) != 0 && fault == FileFault::None) fault = FaultOf(errno, FileFault::WriteFailed);
  return fault;
}

// The name a link leads to when what it points to does not exist yet, so
// that a save through a dangling link creates its target and keeps the link.
std::string DanglingLinkTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof target)) break;  // not a link
    std::string next(target, static_cast<size_t>(n));
    path = next[0] == '/' ? next : DirectoryOf(path) + "/" + next;
  }
  return path;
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

FileFault ReplaceFile(std::string_view hostPath, std::string_view bytes) {
  return ReplaceFileWith(hostPath, [bytes](const FileBytesSink& put) { return put(bytes); });
}

FileFault ReplaceFileWith(std::string_view hostPath, const FileBytesMaker& make) {
  keptOldBytes.clear();
  std::string path(hostPath);
  struct stat st;
  if (path.back() == '/') {
    bool directory = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return directory ? FileFault::IsDirectory : FileFault::NoDirectory;
  }

  bool existing = stat(path.c_str(), &st) == 0;
  int statError = errno;
  if (!existing && statError == ENOENT) path = DanglingLinkTarget(path);
  if (existing) {
    if (S_ISDIR(st.st_mode)) return FileFault::IsDirectory;
    if (S_ISCHR(st.st_mode)) return WriteDevice(path, make);
    if (!S_ISREG(st.st_mode)) return FileFault::NotOrdinary;
    // The rename would replace even a write-protected file; a file without
    // any write permission is read-only, for the superuser too.
    if ((st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) return FileFault::NoPermission;
    // Write beside the file a link points to, so that the link stays a link.
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) != nullptr) path = real;
    if (st.st_nlink > 1) return WriteInPlace(path, make, st.st_size > InPlaceLimit);
  } else if (statError != ENOENT) {
    return FaultOf(statError, FileFault::WriteFailed);
  }

  int fd = CreateTemporaryFile(path);
  if (fd < 0 && existing && (errno == EACCES || errno == EPERM) && st.st_size <= InPlaceLimit)
    return WriteInPlace(path, make, false);  // the directory is closed, but the file may be written
  if (fd < 0) return FaultOf(errno, FileFault::WriteFailed);

  FileFault fault = FileFault::None;
  if (!MakeInto(fd, make) || fsync(fd) != 0) fault = FaultOf(errno, FileFault::WriteFailed);
  if (fault == FileFault::None) {
    fchmod(fd, existing ? (st.st_mode & 07777) : NewFileMode());
    if (existing && fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only the superuser may give a file away; the owner stays the writer's.
    }
  }
  if (close(fd) != 0 && fault == FileFault::None) fault = FaultOf(errno, FileFault::WriteFailed);
  if (fault == FileFault::None && rename(pendingTemp, path.c_str()) != 0)
    fault = FaultOf(errno, FileFault::WriteFailed);
  if (fault != FileFault::None) unlink(pendingTemp);
  ForgetTemporaryFile();
  if (fault != FileFault::None) return fault;
  SyncDirectory(DirectoryOf(path));
  return FileFault::None;
}

const std::string& KeptOldBytesPath() { return keptOldBytes; }

OldBytesKept OldBytesKeptAtEnd() {
  if (!keptAtEnd) return {nullptr, nullptr};
  return {inPlaceName, pendingTemp};
}

bool IsExistingHostFile(std::string_view hostPath) {
  struct stat st;
  return stat(std::string(hostPath).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void AbandonUnfinishedSave() {
  // The old bytes go back first: they may come from the temporary file.
  bool keepCopy = inPlacePending && !PutBackOldBytes() && inPlace.oldCopy >= 0;
  inPlacePending = 0;
  if (keepCopy && tempPending) keptAtEnd = 1;
  if (tempPending && !keepCopy) unlink(pendingTemp);
  tempPending = 0;
}

FileFault StreamFile(std::string_view hostPath, const std::function<bool(std::string_view piece)>& take) {
  // Not blocking in open, so that a named pipe with no writer cannot hang the dialog.
  int fd = open(std::string(hostPath).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
    if (n == 0 || !take(std::string_view(chunk, static_cast<size_t>(n)))) break;
  }
  close(fd);
  return fault;
}

FileFault ReadArtFile(std::string_view hostPath, std::string& bytes) {
  bytes.clear();
  FileFault fault = StreamFile(hostPath, [&bytes](std::string_view piece) {
    bytes.append(piece.substr(0, ArtFileReadLimit - bytes.size()));
    return bytes.size() < ArtFileReadLimit;
  });
  if (fault != FileFault::None) bytes.clear();
  return fault;
}

ReadFault WhyUnreadable(std::string_view hostPath) {
  const std::string path(hostPath);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno == EACCES) return ReadFault::NoPermission;
    if (errno == ENOTDIR) return ReadFault::PathNotDirectory;
    return errno == ENOENT ? ReadFault::NoSuchFile : ReadFault::Unreadable;
  }
  if (S_ISDIR(st.st_mode)) return ReadFault::IsDirectory;
  if (!S_ISREG(st.st_mode)) return ReadFault::NotOrdinary;
  if (access(path.c_str(), R_OK) != 0 && errno == EACCES) return ReadFault::NoPermission;
  return ReadFault::Unreadable;
}

}  // namespace tintbox
