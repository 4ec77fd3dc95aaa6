// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text frames waiting for their connection to take them, and frames that
// come in fragments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct lws;

namespace tintbox::net {

// Past this, what a connection cannot take in time is not kept waiting
// (the room a full canvas takes is counted on top).
constexpr size_t OutboxByteLimit = 16u << 20;
// The largest frame a joint's server takes from a client.
constexpr size_t MaxFrameBytes = 1u << 20;

// A connection's text frames, framed here and kept as one stream of bytes,
// so that the frames waiting when the socket can take more go out in one
// write, not one each. A client's frames are masked (with a mask of a
// generator seeded once from the system's randomness), a server's not.
class FrameStream {
 public:
  explicit FrameStream(bool masked = false) : masked_(masked) {}

  void Push(std::string_view text);
  // Writes what the socket takes of the stream, in pieces of a bounded size;
  // false when the connection failed.
  bool WriteSome(lws* wsi);
  size_t Waiting() const { return bytes_.empty() ? 0 : bytes_.size() - Start(); }
  bool Empty() const { return Waiting() == 0; }

 private:
  size_t Start() const;
  uint32_t NextMask();

  bool masked_;
  std::string bytes_;  // the library's header room, then frames
  size_t sent_ = 0;    // of the bytes past that room, written already
  uint64_t maskState_ = 0;
};

// Gathers a frame that comes in fragments; says when it grew too large.
struct Inbox {
  std::string text;
  bool tooLarge = false;
  // Adds a fragment; true when the frame is whole (text holds it).
  bool Add(lws* wsi, const void* data, size_t size, size_t limit);
};

}  // namespace tintbox::net
