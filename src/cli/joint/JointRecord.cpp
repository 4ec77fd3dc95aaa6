// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/joint/JointRecord.h"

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
  if (m.type == net::MessageType::Status) return;
  Joint.status.activeMs = net::NowMs();
  TellJointStatus(Joint.status.activeMs);
}

void TellJointStatus(int64_t nowMs) {
  if (!Joint.welcomed) return;
  const std::optional<net::UserStatus> due = StatusDue(Joint.status, nowMs);
  if (!due) return;
  net::Message m;
  m.type = net::MessageType::Status;
  m.status = *due;
  SendToJoint(m);
  Joint.status.told = *due;
  if (auto self = Joint.people.find(Joint.id); self != Joint.people.end()) self->second.status = *due;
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
