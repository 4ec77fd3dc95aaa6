// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the program ends when the user did not ask it to: a signal from
// outside (a kill, a timer, a CPU limit), a fault of its own, or the
// terminal or display gone. Both devices take the one path: the program's
// last word (the emergency hook), the device given back to the user, the
// line the hook returned on standard error, then the signal's own end.

#include <signal.h>

#include "host/SignalsHeld.h"

namespace tintbox {

// The program's last word: runs before the device is given back, so it must
// be async-signal-safe (no allocation; only open, write, close and the
// like). Its cause is the signal number, or DeviceLost. It may return a line
// (static storage, NUL-terminated) for standard error, or nullptr.
using EmergencyHook = const char* (*)(int cause);
constexpr int DeviceLost = 0;

void SetEmergencyHook(EmergencyHook hook);

// Puts every signal whose default would end the process on the ending path,
// and ignores those that need no end here: SIGPIPE (a closed terminal shows
// as a failed write), SIGXFSZ (a file-size limit shows as a failed save) and
// SIGIO (it only asks for attention). giveBack, when given, restores the
// device for the user; it too must be async-signal-safe.
void InstallEndingPath(void (*giveBack)());

// The program ends as the user asked: from now on an ending signal takes its
// own course, with no last word.
void EndAsAsked();
bool EndWasAsked();

// The device is gone: the last word (cause DeviceLost), then exit status 1.
// Every signal waits while it is said.
[[noreturn]] void EndWithoutDevice();

// The last word and the device given back, once however many ends announce
// themselves; nothing after EndAsAsked.
void SayLastWord(int cause);


}  // namespace tintbox
