// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace tintbox {

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace tintbox
