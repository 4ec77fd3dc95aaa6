// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text frames waiting for their connection to take them, each with the room
// the WebSocket library writes its frame header into.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

struct lws;

namespace tintbox::net {

// Past this, what a connection cannot take in time is not kept waiting
// (the room a full canvas takes is counted on top).
constexpr size_t OutboxByteLimit = 16u << 20;
// The largest frame a joint's server takes from a client.
constexpr size_t MaxFrameBytes = 1u << 20;

struct Outbox {
  std::deque<std::string> frames;  // each starts with the library's header room
  size_t bytes = 0;

  void Push(std::string_view text);
  // Writes the first frame; false when the connection failed.
  bool WriteFirst(lws* wsi);
  bool Empty() const { return frames.empty(); }
};

// Gathers a frame that comes in fragments; says when it grew too large.
struct Inbox {
  std::string text;
  bool tooLarge = false;
  // Adds a fragment; true when the frame is whole (text holds it).
  bool Add(lws* wsi, const void* data, size_t size, size_t limit);
};

}  // namespace tintbox::net
