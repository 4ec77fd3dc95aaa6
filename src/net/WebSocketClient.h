// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One WebSocket connection to a joint, driven from the program's own wait:
// the connection's descriptors go into that wait, and Service does what
// they are ready for. Nothing here blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox::net {

// ws://HOST[:PORT]/PATH or wss://...
struct JointAddress {
  bool secure = false;
  std::string host;
  int port = 8000;
  std::string path = "/";
};
// False with the reason for an address that is not one.
bool ParseJointAddress(std::string_view url, JointAddress& out, std::string& problem);

// The largest frame a client takes: a full canvas of the tallest page.
constexpr size_t MaxClientFrameBytes = 64u << 20;

class WebSocketClient {
 public:
  struct Events {
    std::function<void()> opened;
    std::function<void(std::string_view text)> received;
    // The connection failed or ended; the reason in a few words.
    std::function<void(std::string_view why)> closed;
  };

  WebSocketClient();
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // Starts connecting; the events say how it goes. False when it cannot start.
  bool Connect(const JointAddress& address, Events events, std::string& problem);
  bool Open() const;
  void Send(std::string_view text);
  size_t Queued() const;
  // Ends the connection now.
  void Drop();

  // The descriptors to wait on, with the events each waits for (poll's).
  struct Descriptor {
    int fd;
    short events;
  };
  std::vector<Descriptor> Descriptors() const;
  // The longest wait before Service must run even with nothing ready (the
  // connection's own timers), or -1.
  int WaitMs() const;
  // Handles what is ready, without waiting.
  void Service();
  // Writes the frames waiting now, taking the socket to be writable rather
  // than asking the system (a key's strokes, before the editor waits): what
  // it does not take waits for the socket, as ever.
  void Flush();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tintbox::net
