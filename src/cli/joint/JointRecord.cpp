// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/joint/JointRecord.h"

#include "cli/joint/JointCanvas.h"
#include "net/WebSocketServer.h"

namespace tintbox {

namespace {

// A notice stays on the status line this long.
constexpr int64_t NoticeMs = 4000;

}  // namespace

JointRecord Joint;

std::string JointName() {
  const std::string& path = Joint.options.address.path;
  return path.substr(path.find_last_of('/') + 1);
}

void SendToJoint(net::Message& m) {
  m.id = Joint.id;
  Joint.client.Send(net::EncodeMessage(m));
}

void JointNotice(const std::string& text) {
  Joint.notice = Utf8ToCp437(text);
  Joint.noticeUntilMs = net::NowMs() + NoticeMs;
}

int PeopleInJoint() {
  int n = 0;
  for (const auto& [id, p] : Joint.people)
    if (p.nick) ++n;
  return n;
}

}  // namespace tintbox
