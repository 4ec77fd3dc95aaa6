// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/WatchThread.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/SignalsHeld.h"

namespace tintbox {

WatchThread::WatchThread(uint32_t wakeEvent) : wakeEvent_(wakeEvent) {
  if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakePipe_[0] = wakePipe_[1] = -1;
    return;
  }
  // The thread holds back every signal: they are the device's thread's.
  SignalsHeld held;
  thread_ = std::thread([this] { Run(); });
}

WatchThread::~WatchThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  asked_.notify_one();
  Wake();
  if (thread_.joinable()) thread_.join();
  for (int fd : wakePipe_)
    if (fd >= 0) close(fd);
}

void WatchThread::Wake() {
  if (wakePipe_[1] < 0) return;
  const char byte = 0;
  while (write(wakePipe_[1], &byte, 1) < 0 && errno == EINTR) {
  }
}

void WatchThread::Poll(const std::vector<pollfd>& fds) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ready_) return;
    auto same = [&] {
      if (fds.size() != fds_.size()) return false;
      for (size_t i = 0; i < fds.size(); ++i)
        if (fds[i].fd != fds_[i].fd || fds[i].events != fds_[i].events) return false;
      return true;
    };
    if (polling_ && same()) return;
    fds_ = fds;
    polling_ = true;
  }
  asked_.notify_one();
  Wake();  // a poll of the old descriptors starts again with these
}

bool WatchThread::TakeReady() {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool ready = ready_;
  ready_ = false;
  return ready;
}

void WatchThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  std::vector<pollfd> fds;
  for (;;) {
    asked_.wait(lock, [this] { return stop_ || (polling_ && !ready_); });
    if (stop_) return;
    fds = fds_;
    fds.push_back({wakePipe_[0], POLLIN, 0});
    lock.unlock();
    const int n = poll(fds.data(), fds.size(), -1);
    if (fds.back().revents != 0) {
      char drain[64];
      while (read(wakePipe_[0], drain, sizeof drain) > 0) {
      }
    }
    bool ready = false;
    for (size_t i = 0; i + 1 < fds.size(); ++i) ready = ready || fds[i].revents != 0;
    lock.lock();
    if (n > 0 && ready && !stop_) {
      ready_ = true;
      polling_ = false;
      SDL_Event event{};
      event.type = wakeEvent_;
      SDL_PushEvent(&event);
    }
  }
}

}  // namespace tintbox
