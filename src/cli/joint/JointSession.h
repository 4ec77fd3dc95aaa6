// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The editor in a joint: the joint's canvas is the page; every change the
// user makes to a cell goes out as a stroke, the others' strokes land on the
// page with no step of the user's history, and their cursors, the chat, the
// people and the connection show on the screen.
#include <string>

#include "net/Messages.h"
#include "net/WebSocketClient.h"
#include "ui/Program.h"

namespace tintbox {

struct JoinOptions {
  std::string url;
  net::JointAddress address;
  std::string nick;
  std::string group;
  std::string password;
  // The screen: the window (full screen, at the PC monitor's aspect) or
  // the terminal; the mouse's events taken or left.
  bool window = false, fullScreen = false, keepAspect = false;
  bool mouse = true;
};

// Connects and waits for the joint's welcome (a few seconds at most). On
// success the page to start with is the joint's canvas, and the session is
// ready to run; false with the reason on stderr and the exit code.
bool OpenJoint(const JoinOptions& options, StartPage& start, int& exitCode);
// The session's part of the device's wait and of the editor's loop; call
// once the editor has started on the device.
void StartJointSession(ConsoleDevice& device);

}  // namespace tintbox
