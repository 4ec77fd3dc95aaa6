// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/KeyQueue.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tintbox {

namespace {

constexpr size_t SmallQueue = 4096;  // what one read of the terminal can bring

}  // namespace

void KeyQueue::Push(Key key) {
  if (size_ >= limit_) {
    if (!dropping_) told_ = false;
    dropping_ = true;
    return;
  }
  if (chunks_.empty() || tail_ == ChunkKeys) {
    chunks_.push_back(spare_ ? std::move(spare_) : std::make_unique<Chunk>());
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
      spare_.reset();
#if defined(__GLIBC__)
      malloc_trim(0);
#endif
    } else {
      chunks_.resize(1);
    }
    flooded_ = false;
  } else if (head_ == ChunkKeys) {
    if (!spare_) spare_ = std::move(chunks_.front());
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
