// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One joint as its server keeps it: the canvas, the people in it and the
// chat, applying what they send and passing it on to the others. It faces
// the network: whatever comes in is checked, and a bad frame, a flood or a
// slow reader touches nobody else.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/Messages.h"
#include "net/WebSocketServer.h"

namespace tintbox::net {

// The most chat lines a newcomer is sent.
constexpr size_t ChatHistoryLines = 32;
// A client may send this many messages at once, and this many a second after
// that; past it, its connection is read no faster.
constexpr double MessageBurst = 10000;
constexpr double MessagesPerSecond = 5000;

struct JointOptions {
  std::string path;      // "/name"
  std::string password;  // empty: none
  // The largest canvas the joint's file can hold.
  int maxColumns = MaxCanvasColumns;
  int maxRows = MaxCanvasRows;
};

using LogLine = std::function<void(std::string_view)>;

// Equal texts, compared in a time that does not depend on where they differ.
bool SamePassword(std::string_view given, std::string_view expected);

class JointServer {
 public:
  JointServer(Canvas canvas, JointOptions options, Connections& connections, LogLine log);

  const std::string& Path() const { return options_.path; }
  const Canvas& Board() const { return canvas_; }
  // Changed since the last call of MarkSaved.
  bool Changed() const { return changed_; }
  void MarkSaved() { changed_ = false; }
  // Connections open now, welcomed or not.
  size_t Connected() const { return open_.size(); }

  void Open(ConnectionId connection, std::string_view peer);
  void Receive(ConnectionId connection, std::string_view frame);
  void Refuse(ConnectionId connection, std::string_view why);
  void Close(ConnectionId connection);
  // Refills the flood allowances and reads paused connections again.
  void Tick(int64_t nowMs);

 private:
  struct Member {
    ConnectionId connection = 0;
    User user;
    bool closed = false;
  };
  struct Link {
    std::string peer;
    int id = -1;  // the member, once welcomed
    double allowance = MessageBurst;
    bool paused = false;
    uint64_t refused = 0;
  };

  bool IsWatcher(const Member& m) const { return !m.user.nick.has_value(); }
  std::string Who(const Link& link) const;
  void Log(const Link& link, std::string_view text);
  void Drop(ConnectionId connection, Link& link, std::string_view why);
  void Welcome(ConnectionId connection, Link& link, const Message& m);
  void Apply(ConnectionId connection, Link& link, Message& m);
  void SendTo(ConnectionId connection, const std::string& frame);
  // To every welcomed member but the one given (-1: none); watchers only
  // when asked.
  void Relay(int except, const std::string& frame, bool watchersToo);
  void Resize(int columns, int rows);

  Canvas canvas_;
  JointOptions options_;
  Connections& connections_;
  LogLine log_;
  std::vector<Member> members_;  // by id; ids are never given twice
  std::unordered_map<ConnectionId, Link> open_;
  std::deque<ChatLine> chat_;
  bool changed_ = false;
  int64_t lastTickMs_ = -1;
};

}  // namespace tintbox::net
