// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The editor's one joint: the connection, the people in it, the chat and
// what the screen shows of them. The session, its chat and its screen all
// work on this record.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "cli/joint/JointCanvas.h"
#include "cli/joint/JointSession.h"
#include "cli/joint/JointStatus.h"
#include "console/ConsoleDevice.h"
#include "document/Page.h"
#include "net/Messages.h"
#include "net/WebSocketClient.h"

namespace tintbox {

// Waits between tries when the joint is lost: doubling, up to the last.
constexpr int64_t FirstRetryMs = 1000, LastRetryMs = 30000;

struct JointPerson {
  std::optional<std::string> nick;  // none: a watcher
  std::string group;
  net::UserStatus status = net::UserStatus::Active;
  int x = -1, y = -1;  // the cursor on the canvas, -1 when hidden
};

struct JointRecord {
  JoinOptions options;
  net::WebSocketClient client;
  ConsoleDevice* device = nullptr;
  int id = -1;
  bool welcomed = false;
  bool refused = false;
  bool everWelcomed = false;
  std::string lost;  // why the connection ended, until the next try
  int columns = StandardWidth, rows = MinPageHeight;  // the canvas
  CanvasSauce sauce;                                  // the canvas's record
  bool iceColors = false;                             // and its bright backgrounds
  std::string fontName{net::VgaFontName};             // its font, as the page holds it
  bool use9pxFont = false;                            // and its letter spacing
  // The page's record when it was last compared with the joint's (the
  // joint's then held what it says).
  std::optional<SauceRecord> recordCompared;
  StatusClock status;                                 // the user's, as the joint knows it
  std::map<int, JointPerson> people;
  std::deque<std::string> chat;  // CP437, as shown
  std::string notice;            // CP437
  int64_t noticeUntilMs = 0;
  bool nicksLine = false;
  bool remote = false;  // the page is being changed from the joint
  bool screenStale = false;
  std::optional<net::Canvas> pendingCanvas;  // a welcome back, for the main loop to install
  int64_t retryAtMs = -1;
  int64_t retryWaitMs = FirstRetryMs;
  int sentX = -1, sentY = -1;
  int64_t cursorSentMs = -1000;
  bool chatOpen = false;
};

extern JointRecord Joint;

// The joint's name: the last part of its path.
std::string JointName();
// Sends a message with the user's id; any but a status makes the user
// active again.
void SendToJoint(net::Message& m);
// Tells the joint the user's status when it is due (idle, away).
void TellJointStatus(int64_t nowMs);
// A line on the status line for a few seconds (UTF-8).
void JointNotice(const std::string& text);
// How many are in the joint, watchers not counted.
int PeopleInJoint();

}  // namespace tintbox
