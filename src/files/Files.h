// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The file commands: saving, loading and viewing screen files, opening an art
// file of any format (and installing the page it brings), the SAUCE record's
// dialog, and their keys.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Page.h"
#include "document/SauceFields.h"
#include "host/HostFiles.h"

namespace tintbox {

void SaveScreenCommand();
void LoadScreenCommand();
void ViewScreenCommand();
// Alt-O: a file of any format the editor reads, ANSI, binary text, XBin or
// heart code, replaces the page.
void OpenScreenCommand();
// Makes an opened page the Page under a name, as a load does (the editing
// state reset), and nothing drawn.
void InstallOpenedPage(std::string_view name, PageGrid page);
// The notices of an opened file, one at a time over the status line.
void ShowOpenNotices(const std::vector<std::string>& notices);
// The whole of an open or a load: the page installed, drawn with its status line, and
// its notices.
void ShowOpenedPage(std::string_view name, PageGrid page, const std::vector<std::string>& notices);

// The name to save under, accepted by the overwrite question, or "DONE!".
std::string AskSaveName();
// The name of a found file that could be read, with the page it holds, or "DONE!".
std::string AskLoadName(PageGrid& loaded);
// Shows a heart-code file on the whole screen and waits for the space bar. A
// file that cannot be read from its start leaves the screen alone; one that
// fails part-way stays as far as it came. Either way nothing is waited for.
FileFault ShowHeartFile(std::string_view name);

// Alt-E: the SAUCE record's dialog. An edit kept with Enter is one step of
// the history, as every command's change of the page's record is.
void EditSauceCommand();
// The record an edit leaves a page with: a page that had none gets one only
// when the record says something a blank one does not.
std::optional<SauceRecord> EditedRecord(const SauceRecord& record, bool hadRecord);

// Alt-S, Alt-L, Alt-V, Alt-O and Alt-E in the key table.
void BindFileKeys();

}  // namespace tintbox
