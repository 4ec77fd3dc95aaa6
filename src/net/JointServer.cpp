// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/JointServer.h"

#include <algorithm>
#include <chrono>

#include "net/Outbox.h"

namespace tintbox::net {

bool SamePassword(std::string_view given, std::string_view expected) {
  const size_t n = given.size() > expected.size() ? given.size() : expected.size();
  unsigned diff = given.size() == expected.size() ? 0u : 1u;
  for (size_t i = 0; i < n; ++i) {
    const unsigned a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0u;
    const unsigned b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0u;
    diff |= a ^ b;
  }
  return diff == 0;
}

JointServer::JointServer(Canvas canvas, JointOptions options, Connections& connections, LogLine log)
    : canvas_(std::move(canvas)), options_(std::move(options)), connections_(connections), log_(std::move(log)) {}

std::string JointServer::Who(const Link& link) const {
  if (link.id < 0) return "(" + link.peer + ")";
  const User& u = members_[static_cast<size_t>(link.id)].user;
  return (u.nick ? *u.nick : std::string("a watcher")) + " (" + link.peer + ")";
}

void JointServer::Log(const Link& link, std::string_view text) {
  log_(options_.path + ": " + Who(link) + " " + std::string(text));
}

// A frame that is not taken is said in the log, the first few and then every
// tenfold time, so that a stream of them does not flood the log too.
void JointServer::Drop(ConnectionId, Link& link, std::string_view why) {
  constexpr uint64_t LoggedInFull = 20;
  ++link.refused;
  uint64_t n = link.refused;
  while (n > LoggedInFull && n % 10 == 0) n /= 10;
  if (n <= LoggedInFull) Log(link, "sent " + std::string(why) + ", dropped (" + std::to_string(link.refused) + " so far)");
}

void JointServer::SendTo(ConnectionId connection, const std::string& frame) {
  // A reader that lets this much wait cannot keep up: it goes, the others stay.
  if (connections_.QueuedBytes(connection) > OutboxByteLimit + canvas_.cells.size() * 16) {
    auto it = open_.find(connection);
    if (it != open_.end() && !it->second.paused) Log(it->second, "cannot keep up, closed");
    connections_.Close(connection);
    return;
  }
  connections_.Send(connection, frame);
}

void JointServer::Relay(int except, const std::string& frame, bool watchersToo) {
  for (const Member& m : members_) {
    if (m.closed || m.user.id == except || (!watchersToo && IsWatcher(m))) continue;
    SendTo(m.connection, frame);
  }
}

void JointServer::Open(ConnectionId connection, std::string_view peer) { open_[connection].peer = peer; }

void JointServer::Refuse(ConnectionId connection, std::string_view why) {
  auto it = open_.find(connection);
  if (it != open_.end()) Drop(connection, it->second, why);
}

void JointServer::Receive(ConnectionId connection, std::string_view frame) {
  auto it = open_.find(connection);
  if (it == open_.end()) return;
  Link& link = it->second;
  link.allowance -= 1;
  if (link.allowance < 0 && !link.paused) {
    link.paused = true;
    connections_.PauseReading(connection, true);
    Log(link, "sends too fast: read slower");
  }
  DecodeError error = DecodeError::None;
  std::optional<Message> m = DecodeMessage(frame, &error);
  if (!m) return Drop(connection, link, DecodeErrorText(error));
  if (link.id < 0) {
    if (m->type != MessageType::Connected) return Drop(connection, link, "a message before CONNECTED");
    return Welcome(connection, link, *m);
  }
  Apply(connection, link, *m);
}

void JointServer::Welcome(ConnectionId connection, Link& link, const Message& m) {
  if (!options_.password.empty() && !SamePassword(m.pass, options_.password)) {
    Message refused;
    refused.type = MessageType::Refused;
    connections_.Send(connection, EncodeMessage(refused));
    connections_.Close(connection);
    log_(options_.path + ": " + (m.nick ? *m.nick : std::string("a watcher")) + " (" + link.peer +
         ") was refused: wrong password");
    return;
  }
  const int id = static_cast<int>(members_.size());
  Member member;
  member.connection = connection;
  member.user.id = id;
  member.user.nick = m.nick;
  member.user.group = m.group;
  member.user.status = m.nick ? UserStatus::Active : UserStatus::Web;

  Message welcome;
  welcome.type = MessageType::Connected;
  welcome.id = id;
  welcome.doc = canvas_;
  welcome.status = member.user.status;
  if (m.nick) {
    for (const Member& other : members_)
      if (!other.closed) welcome.users.push_back(other.user);
    welcome.chatHistory.assign(chat_.begin(), chat_.end());
  }
  link.id = id;
  members_.push_back(member);
  connections_.Send(connection, EncodeMessage(welcome));

  Message join;
  join.type = MessageType::Join;
  join.id = id;
  join.nick = m.nick;
  join.group = m.group;
  join.status = member.user.status;
  Relay(id, EncodeMessage(join), false);
  Log(link, "has joined");
}

void JointServer::Resize(int columns, int rows) {
  std::vector<Block> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int y = 0; y < rows && y < canvas_.rows; ++y)
    for (int x = 0; x < columns && x < canvas_.columns; ++x)
      cells[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)] =
          canvas_.cells[static_cast<size_t>(y) * static_cast<size_t>(canvas_.columns) + static_cast<size_t>(x)];
  canvas_.cells.swap(cells);
  canvas_.columns = columns;
  canvas_.rows = rows;
}

void JointServer::Apply(ConnectionId connection, Link& link, Message& m) {
  Member& member = members_[static_cast<size_t>(link.id)];
  // A watcher only watches.
  if (IsWatcher(member)) return Drop(connection, link, std::string(MessageTypeName(m.type)) + " from a watcher");
  m.id = link.id;  // nobody speaks for another
  const bool inside = m.x < canvas_.columns && m.y < canvas_.rows;
  switch (m.type) {
    case MessageType::Connected:
    case MessageType::Refused:
    case MessageType::Join:
    case MessageType::Leave:
      return Drop(connection, link, std::string(MessageTypeName(m.type)) + " that only the server sends");
    case MessageType::Draw:
      if (!inside) return Drop(connection, link, "a DRAW outside the canvas");
      canvas_.cells[static_cast<size_t>(m.y) * static_cast<size_t>(canvas_.columns) + static_cast<size_t>(m.x)] =
          m.block;
      changed_ = true;
      return Relay(link.id, EncodeMessage(m), true);
    case MessageType::Cursor:
    case MessageType::Selection:
    case MessageType::Operation:
      if (!inside) return Drop(connection, link, "a position outside the canvas");
      return Relay(link.id, EncodeMessage(m), false);
    case MessageType::Chat: {
      member.user.nick = m.nick;
      member.user.group = m.group;
      ChatLine line{link.id, *m.nick, m.group, m.text,
                    std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count()};
      chat_.push_back(line);
      if (chat_.size() > ChatHistoryLines) chat_.pop_front();
      Relay(link.id, EncodeMessage(m), false);
      return Log(link, "says: " + m.text);
    }
    case MessageType::Status:
      member.user.status = m.status;
      return Relay(-1, EncodeMessage(m), false);
    case MessageType::Sauce:
      canvas_.title = m.title;
      canvas_.author = m.author;
      canvas_.group = m.group;
      canvas_.comments = m.comments;
      changed_ = true;
      return Relay(link.id, EncodeMessage(m), true);
    case MessageType::IceColors:
      canvas_.iceColors = m.value;
      changed_ = true;
      return Relay(link.id, EncodeMessage(m), true);
    case MessageType::Use9pxFont:
      canvas_.use9pxFont = m.value;
      changed_ = true;
      return Relay(link.id, EncodeMessage(m), true);
    case MessageType::ChangeFont:
      canvas_.fontName = m.fontName;
      changed_ = true;
      return Relay(link.id, EncodeMessage(m), true);
    case MessageType::SetCanvasSize:
      if (m.columns > options_.maxColumns || m.rows > options_.maxRows) {
        Drop(connection, link, "a canvas size the file cannot hold");
        // The sender is told the size the canvas keeps.
        m.columns = canvas_.columns;
        m.rows = canvas_.rows;
        return SendTo(connection, EncodeMessage(m));
      }
      Resize(m.columns, m.rows);
      changed_ = true;
      Relay(link.id, EncodeMessage(m), true);
      return Log(link, "made the canvas " + std::to_string(m.columns) + "x" + std::to_string(m.rows));
    case MessageType::SetBackground:
      return;  // a background colour for another kind of machine's art: not kept
    case MessageType::HideCursor:
    case MessageType::ResizeSelection:
    case MessageType::PasteAsSelection:
    case MessageType::Rotate:
    case MessageType::FlipX:
    case MessageType::FlipY:
      return Relay(link.id, EncodeMessage(m), false);
  }
}

void JointServer::Close(ConnectionId connection) {
  auto it = open_.find(connection);
  if (it == open_.end()) return;
  Link link = it->second;
  open_.erase(it);
  if (link.id < 0) return;
  members_[static_cast<size_t>(link.id)].closed = true;
  Message leave;
  leave.type = MessageType::Leave;
  leave.id = link.id;
  Relay(link.id, EncodeMessage(leave), false);
  Log(link, "has left");
}

void JointServer::Tick(int64_t nowMs) {
  const double seconds = lastTickMs_ < 0 ? 0 : static_cast<double>(nowMs - lastTickMs_) / 1000.0;
  lastTickMs_ = nowMs;
  for (auto& [connection, link] : open_) {
    link.allowance = std::min(MessageBurst, link.allowance + seconds * MessagesPerSecond);
    if (link.paused && link.allowance >= MessageBurst / 2) {
      link.paused = false;
      connections_.PauseReading(connection, false);
    }
  }
}

}  // namespace tintbox::net
