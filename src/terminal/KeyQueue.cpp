// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/KeyQueue.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tintbox {

// The last chunk is full (or there is none), or the queue is at its bound.
void KeyQueue::PushInNewChunk(Key key) {
  if (size_ >= limit_) {
    if (!dropping_) told_ = false;
    dropping_ = true;
    return;
  }
  if (chunks_.empty() || tail_ == ChunkKeys) {
    if (spares_.empty()) {
      chunks_.push_back(std::make_unique<Chunk>());
    } else {
      chunks_.push_back(std::move(spares_.back()));
      spares_.pop_back();
    }
    tail_ = 0;
  }
  chunks_.back()->keys[tail_++] = key;
  if (++size_ > SmallQueue) flooded_ = true;
}

Key KeyQueue::Pop() {
  const Key key = chunks_.front()->keys[head_++];
  --size_;
  if (size_ == 0) {
    dropping_ = false;
    head_ = tail_ = 0;
    if (flooded_) {
      // Give back what a flood of keys took, to the system too.
      std::vector<std::unique_ptr<Chunk>>().swap(chunks_);
      std::vector<std::unique_ptr<Chunk>>().swap(spares_);
#if defined(__GLIBC__)
      malloc_trim(0);
#endif
    } else {
      chunks_.resize(1);
    }
    flooded_ = false;
  } else if (head_ == ChunkKeys) {
    // Up to what one read brings is kept for the next keys; a flood's rest goes.
    if (spares_.size() * ChunkKeys < SmallQueue) spares_.push_back(std::move(chunks_.front()));
    chunks_.erase(chunks_.begin());
    head_ = 0;
  }
  return key;
}

bool KeyQueue::TakeDropped() {
  if (told_) return false;
  told_ = true;
  return true;
}

}  // namespace tintbox
