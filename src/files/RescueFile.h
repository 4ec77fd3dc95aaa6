// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The rescue file: when the program is ended by anything but the user's own
// leave (a hang-up, a termination signal, a crash, a terminal that is gone),
// the page is written as heart code so that no work is lost; a page that
// heart code cannot hold (colours no pair has, bright or blinking
// backgrounds, a SAUCE record from its file) with its record as binary
// text, or as ANSI escapes when it has cells of 24-bit colours, or as XBin
// when it is not 80 columns wide or has a palette or font of its own.

namespace tintbox {

// Remembers the directories to rescue into, in order: the current directory,
// the home directory, and last the temporary directory (TMPDIR, else /tmp).
// Call while it is still safe to allocate (at start).
void PrepareRescue();
void PrepareRescue(const char* currentDirectory, const char* homeDirectory, const char* temporaryDirectory);

// Writes the page to RESCUE.HTC, or RESCUE1.HTC .. RESCUE99.HTC when that is
// taken (RESCUE.BIN, RESCUE.ANS, RESCUE.XB ... for the others), never
// replacing a file. Nothing is written for a blank page. Safe in
// a signal handler: no allocation, only open, write and close. Returns the
// full name written (static storage), or nullptr when nothing was written.
const char* WriteRescueFile();

// Rescues the page and returns the line to show on standard error: where the
// page went, or that it could not be saved (nothing for a blank page), and
// after it where the old bytes of a file an abandoned save left damaged are
// (see AppendOldBytesKeptAtEnd); nullptr when there is nothing to say.
const char* RescueReport();

// The device's last word on an unasked-for end: a save under way is
// abandoned (see AbandonUnfinishedSave), then RescueReport, once however many
// signals announce the end.
const char* RescuePage(int cause);

}  // namespace tintbox
