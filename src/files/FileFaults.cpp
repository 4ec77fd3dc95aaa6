// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/FileFaults.h"

#include <array>

#include "console/VisibleText.h"

namespace tintbox {

namespace {

struct FaultTexts {
  FileFault fault;
  std::string_view dialog;  // in the file dialogs
  std::string_view line;    // on standard error
};

constexpr std::array<FaultTexts, 10> FileFaultTexts = {{
    {FileFault::None, "", ""},
    {FileFault::NoDirectory, "Not saved: no such directory.  Press a key.", "not written: no such directory"},
    {FileFault::NoPermission, "Not saved: permission denied.  Press a key.", "not written: permission denied"},
    {FileFault::DiskFull, "Not saved: the disk is full.  Press a key.", "not written: the disk is full"},
    {FileFault::SizeLimit, "Not saved: over the file size limit.  Press a key.", "not written: over the file size limit"},
    {FileFault::IsDirectory, "Not saved: that name is a directory.  Press a key.", "not written: that name is a directory"},
    {FileFault::NotOrdinary, "Not saved: not an ordinary file.  Press a key.", "not written: not an ordinary file"},
    {FileFault::WriteFailed, "Not saved: the file could not be written.  Press a key.", "the file could not be written"},
    {FileFault::OldFileDamaged, "Not saved, and the old file is damaged.  Press a key.",
     "not written, and the old file is damaged"},
    {FileFault::NotReadable, "File could not be read.  Press a key.", "the file could not be read"},
}};

struct ReadFaultText {
  ReadFault fault;
  std::string_view line;
};

constexpr std::array<ReadFaultText, 6> ReadFaultTexts = {{
    {ReadFault::NoSuchFile, "no such file"},
    {ReadFault::NoPermission, "permission denied"},
    {ReadFault::PathNotDirectory, "a part of the path is not a directory"},
    {ReadFault::IsDirectory, "that name is a directory"},
    {ReadFault::NotOrdinary, "not an ordinary file"},
    {ReadFault::Unreadable, "the file could not be read"},
}};

const FaultTexts& TextsOf(FileFault fault) {
  for (const FaultTexts& texts : FileFaultTexts)
    if (texts.fault == fault) return texts;
  return FileFaultTexts[0];
}

}  // namespace

std::string_view FileFaultMessage(FileFault fault) { return TextsOf(fault).dialog; }
std::string_view FileFaultReason(FileFault fault) { return TextsOf(fault).line; }

std::string SaveFaultReason(FileFault fault) {
  std::string reason(FileFaultReason(fault));
  if (fault == FileFault::OldFileDamaged && !KeptOldBytesPath().empty())
    reason += "; its old bytes are in " + KeptOldBytesPath();
  return reason;
}

std::string KeptOldBytesMessage() {
  const std::string& kept = KeptOldBytesPath();
  if (kept.empty()) return "";
  // The copy is beside the file: its own name says where.
  return "Its old bytes are in " + kept.substr(kept.rfind('/') + 1) + ".  Press a key.";
}

size_t AppendOldBytesKeptAtEnd(char* out, size_t capacity, size_t length) {
  const OldBytesKept kept = OldBytesKeptAtEnd();
  if (kept.copy == nullptr || capacity < 2) return length;
  // The names are the host's: shown, never obeyed. The line's end has room
  // kept for it, however long they are.
  const size_t room = capacity - 1;
  length = AppendVisible(out, room, length, "tintbox: ");
  length = AppendVisible(out, room, length, kept.file);
  length = AppendVisible(out, room, length, " is damaged, as a save was cut short; its old bytes are in ");
  length = AppendVisible(out, room, length, kept.copy);
  out[length++] = '\n';
  out[length] = '\0';
  return length;
}

std::string_view ReadFaultReason(std::string_view hostPath) {
  const ReadFault fault = WhyUnreadable(hostPath);
  for (const ReadFaultText& text : ReadFaultTexts)
    if (text.fault == fault) return text.line;
  return ReadFaultTexts.back().line;
}

}  // namespace tintbox
