// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing and reading whole files on the host, and what goes wrong.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tintbox {

enum class FileFault {
  None,
  NoDirectory,   // a directory on the way does not exist
  NoPermission,  // the directory or the file may not be written
  DiskFull,
  SizeLimit,     // the file would pass the size limit this process runs under
  IsDirectory,   // the name names a directory
  NotOrdinary,   // a pipe, socket or block device
  WriteFailed,   // any other failure to write
  OldFileDamaged,  // written in place, failed, and the old bytes could not be put back
  NotReadable,   // the file could not be opened or read
};

// The names here are the host's own, used as they are: a name typed in a
// dialog goes through HostPath first.

// Replaces the file with the bytes. An ordinary file is written to a
// temporary file in the same directory, flushed and renamed over the target,
// so a failed save leaves the old file as it was; an existing file keeps its
// permissions. A file in a directory that takes no new file, or with more
// than one name, is written in place, its old bytes held in memory (over
// 64 MB, in a copy beside it) and put back when the write fails; a file with
// more than one name keeps them all, whatever its size. A link that points to nothing yet creates its
// target. A character device (such as a printer) is written directly.
FileFault ReplaceFile(std::string_view hostPath, std::string_view bytes);

// Where a file's new bytes go, piece after piece, as they are made; false
// when a piece could not be written.
using FileBytesSink = std::function<bool(std::string_view piece)>;
// Makes the new bytes and hands them to put in order; false when they could
// not all be made (or put refused a piece).
using FileBytesMaker = std::function<bool(const FileBytesSink& put)>;
// The same as ReplaceFile for bytes made while they are written, so that
// they need not be held whole: the same ways of replacing, the same safety.
// Bytes that could not all be made are a failed write; the old file stays.
FileFault ReplaceFileWith(std::string_view hostPath, const FileBytesMaker& make);

// After a save that ended with OldFileDamaged: where the file's old bytes
// are, when the file was too big to hold them in memory and its copy of
// them, beside it, could not be put back (its hidden .tintbox-XXXXXX name,
// as a host path); empty after any other save.
const std::string& KeptOldBytesPath();

// An end by a signal in the middle of a save: removes the save's temporary
// file, or puts back the old bytes of a file written in place. Safe in a
// signal handler.
void AbandonUnfinishedSave();

// After AbandonUnfinishedSave: the big file it could not put the old bytes
// back into, and the hidden copy of them kept beside it (host paths, static
// storage); both nullptr when it kept no copy. Safe in a signal handler.
struct OldBytesKept {
  const char* file;
  const char* copy;
};
OldBytesKept OldBytesKeptAtEnd();

// Hands the ordinary file to take in pieces, in order, up to its end or
// until take returns false. A file of any size is read in pieces of a fixed
// size, so the memory it takes does not grow with it. No piece is empty;
// devices, pipes and directories are not readable files.
FileFault StreamFile(std::string_view hostPath, const std::function<bool(std::string_view piece)>& take);

// Art files are read whole, SAUCE record and all: where their data ends is
// the readers' business. The tallest page in ANSI, with an escape before
// every cell, stays well under this limit; the rest of a bigger file is
// ignored.
constexpr size_t ArtFileReadLimit = 32u << 20;
FileFault ReadArtFile(std::string_view hostPath, std::string& bytes);

// True when the path names an existing file that is not a directory.
bool IsExistingHostFile(std::string_view hostPath);

// Why a file cannot be read.
enum class ReadFault { NoSuchFile, NoPermission, PathNotDirectory, IsDirectory, NotOrdinary, Unreadable };
ReadFault WhyUnreadable(std::string_view hostPath);

}  // namespace tintbox
