// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The descriptors of a device's watch (a joint's connection), waited for
// beside the window's events: SDL waits for its own events only, so a thread
// of its own polls them and, when one is ready, wakes SDL's wait with an
// event. The watch itself is serviced on the device's thread.
#include <poll.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace tintbox {

class WatchThread {
 public:
  // wakeEvent: the SDL event type pushed when a descriptor is ready.
  explicit WatchThread(uint32_t wakeEvent);
  ~WatchThread();
  WatchThread(const WatchThread&) = delete;
  WatchThread& operator=(const WatchThread&) = delete;

  // Whether the thread runs; false when it could not be started.
  bool Running() const { return thread_.joinable(); }
  // Polls these descriptors from now on, in place of those it polled, unless
  // a readiness is still to be taken.
  void Poll(const std::vector<pollfd>& fds);
  // Whether a descriptor was ready since the last call; the thread polls
  // nothing more until Poll is called again.
  bool TakeReady();

 private:
  void Run();
  void Wake();

  uint32_t wakeEvent_;
  std::mutex mutex_;
  std::condition_variable asked_;
  std::vector<pollfd> fds_;  // what to poll
  bool polling_ = false;     // fds_ are to be polled
  bool ready_ = false;       // one was ready, not yet taken
  bool stop_ = false;
  int wakePipe_[2] = {-1, -1};  // breaks the thread's poll when fds_ change
  std::thread thread_;
};

}  // namespace tintbox
