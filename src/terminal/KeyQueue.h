// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys decoded from the terminal and not yet read: one queue, which the
// decoder fills and the device empties. Nobody reads keys while the title
// plays or the terminal is too small, so it is bounded: past the limit keys
// are dropped, and each run of dropped keys is told once.
#include <cstddef>
#include <memory>
#include <vector>

#include "console/ConsoleDevice.h"

namespace tintbox {

// At most this many keys wait to be read: a million keys, about a megabyte of
// typed or pasted text.
constexpr size_t PendingKeyLimit = size_t{1} << 20;

class KeyQueue {
 public:
  explicit KeyQueue(size_t limit = PendingKeyLimit) : limit_(limit) {}

  void Push(Key key) {
    if (size_ < limit_ && tail_ < ChunkKeys && !chunks_.empty()) {
      chunks_.back()->keys[tail_++] = key;
      if (++size_ > SmallQueue) flooded_ = true;
      return;
    }
    PushInNewChunk(key);
  }
  bool Empty() const { return size_ == 0; }
  size_t Size() const { return size_; }
  // The oldest key. When the queue runs empty after a flood, the memory the
  // flood took is given back, to the system too.
  Key Pop();
  // True once for each run of dropped keys (a run ends when the queue runs empty).
  bool TakeDropped();

 private:
  // What one read of the terminal can bring: past it the queue is a flood.
  static constexpr size_t SmallQueue = 4096;
  void PushInNewChunk(Key key);
  // The keys in chunks, so that a long queue takes only the room of its keys
  // and a short one, filled and emptied, allocates nothing.
  static constexpr size_t ChunkKeys = 1024;
  struct Chunk {
    Key keys[ChunkKeys];
  };
  std::vector<std::unique_ptr<Chunk>> chunks_;  // the first holds the oldest key
  std::vector<std::unique_ptr<Chunk>> spares_;  // chunks emptied, for the next keys
  size_t head_ = 0;                            // the oldest key's place in the first chunk
  size_t tail_ = 0;                            // keys in the last chunk
  size_t size_ = 0;
  size_t limit_;
  bool dropping_ = false;  // keys are being dropped since the queue was last empty
  bool told_ = true;       // the current run of dropped keys has been told
  bool flooded_ = false;   // the queue has been long since it was last empty
};

}  // namespace tintbox
