// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A WebSocket server on one port: connections by path, text frames in and
// out. It knows nothing of what the frames mean; a handler does.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tintbox::net {

using ConnectionId = uint64_t;

// What a joint does with its connections.
class Connections {
 public:
  virtual ~Connections() = default;
  virtual void Send(ConnectionId connection, std::string_view text) = 0;
  // Closes after what is queued has gone.
  virtual void Close(ConnectionId connection) = 0;
  // Stops and starts reading a connection, to slow a flood down.
  virtual void PauseReading(ConnectionId connection, bool paused) = 0;
  virtual size_t QueuedBytes(ConnectionId connection) const = 0;
};

class WebSocketHandler {
 public:
  virtual ~WebSocketHandler() = default;
  // Whether a joint is served at this path (lower case, decoded); others are
  // turned away before the connection opens.
  virtual bool ServesPath(std::string_view path) = 0;
  virtual void Opened(ConnectionId connection, std::string_view path, std::string_view peer) = 0;
  virtual void Received(ConnectionId connection, std::string_view text) = 0;
  // A frame that was not taken: binary, or over the size limit.
  virtual void Refused(ConnectionId connection, std::string_view why) = 0;
  virtual void Closed(ConnectionId connection) = 0;
  // About ten times a second, and after every round of service.
  virtual void Tick(int64_t nowMs) = 0;
};

class WebSocketServer final : public Connections {
 public:
  WebSocketServer();
  ~WebSocketServer() override;
  WebSocketServer(const WebSocketServer&) = delete;
  WebSocketServer& operator=(const WebSocketServer&) = delete;

  // Listens on the port (0: any free one); false with the reason.
  bool Start(int port, WebSocketHandler& handler, std::string& problem);
  int Port() const;
  // Waits for and handles what comes, once (at most about 100 ms).
  void Serve();
  // Wakes Serve from a signal handler.
  void Wake();

  void Send(ConnectionId connection, std::string_view text) override;
  void Close(ConnectionId connection) override;
  void PauseReading(ConnectionId connection, bool paused) override;
  size_t QueuedBytes(ConnectionId connection) const override;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Milliseconds on the monotonic clock.
int64_t NowMs();

}  // namespace tintbox::net
