// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the DOS-style names typed in the file dialog map onto the host's files.
#include <string>
#include <string_view>

namespace tintbox {

// The name is in the host's UTF-8: a name typed in a dialog, in code page
// 437, is turned into it first.
// "\" (and "/") separate directories, a leading one starts at the root and a
// drive prefix such as "C:" is dropped; other names are relative to the
// current directory. Each component that does not exist as typed is matched
// case-insensitively against its directory, so CAT.ANS finds cat.ans; one
// that matches nothing keeps the name as typed. A trailing separator is kept.
std::string HostPath(std::string_view name);

// True when the name designates an existing file that is not a directory.
bool IsExistingFile(std::string_view name);

}  // namespace tintbox
