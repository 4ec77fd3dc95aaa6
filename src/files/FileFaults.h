// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the program says of a file that could not be written or read: in the
// file dialogs, and on standard error.
#include <string>
#include <string_view>

#include "host/HostFiles.h"

namespace tintbox {

// The dialog's line for a fault, with its request for a key; it fits the
// 55 columns of the dialog's message row.
std::string_view FileFaultMessage(FileFault fault);
// The fault in a few words, for a line on standard error.
std::string_view FileFaultReason(FileFault fault);
// The same for the fault of the save just made, with where the old bytes
// were kept when they could not be put back.
std::string SaveFaultReason(FileFault fault);
// The dialog's line that names the copy of the old bytes the save just made
// kept, or nothing when it kept none.
std::string KeptOldBytesMessage();
// The ending path's line for a save cut short that left a big file damaged
// and a copy of its old bytes beside it, naming both, appended to out
// (which holds length bytes; see AppendVisible); nothing for any other end.
// Returns the new length. Safe in a signal handler.
size_t AppendOldBytesKeptAtEnd(char* out, size_t capacity, size_t length);
// Why a file cannot be read, in a few words for a line on standard error:
// "no such file", "that name is a directory", "permission denied" ...
std::string_view ReadFaultReason(std::string_view hostPath);

}  // namespace tintbox
