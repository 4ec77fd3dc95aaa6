// SPDX-License-Identifier: GPL-2.0-or-later
#include "Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tintbox::bench {

bool OpenPty(PtyPair& pty, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&pty.master, &pty.slave, nullptr, nullptr, &size) != 0) {
    std::fprintf(stderr, "bench: openpty: %s\n", std::strerror(errno));
    return false;
  }
  // Only the master is closed on exec: a started program that held a copy would keep its own
  // terminal from hanging up. The slave stays inheritable.
  fcntl(pty.master, F_SETFD, FD_CLOEXEC);
  return true;
}

// Setting the descriptor to -1 makes a second call harmless, even if the number has been reused
// since.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

namespace {

void ReadUntilStopped(PtyDrain* drain) {
  char buffer[1 << 15];
  while (!drain->stop.load()) {
    pollfd p{drain->fd, POLLIN, 0};
    // The 20 ms limit lets the loop see the stop flag while the terminal is silent.
    int ready = poll(&p, 1, 20);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    ssize_t n = read(drain->fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO once the last slave descriptor closes
    Clock::time_point now = Clock::now();
    // The total grows before the lock is taken, so another thread can see the new total before the
    // matching chunk is listed.
    drain->total += static_cast<uint64_t>(n);
    std::lock_guard<std::mutex> lock(drain->mutex);
    drain->chunks.push_back(OutputChunk{now, static_cast<size_t>(n)});
    // The head keeps just the first headLimit bytes: with a limit of 100 and 90 held, a read of 50
    // adds 10.
    if (drain->head.size() < drain->headLimit)
      drain->head.append(buffer, std::min(static_cast<size_t>(n), drain->headLimit - drain->head.size()));
  }
}

}  // namespace

void StartDrain(PtyDrain& drain, int fd) {
  drain.fd = fd;
  // The flag is cleared before the thread starts, or the loop could end at once. The thread keeps
  // a pointer to the drain, which must stay in place until StopDrain has joined it.
  drain.stop = false;
  drain.reader = std::thread(ReadUntilStopped, &drain);
}

void StopDrain(PtyDrain& drain) {
  // Output still unread when the loop sees the flag is left in the terminal.
  drain.stop = true;
  if (drain.reader.joinable()) drain.reader.join();
}

bool AttachToSlave(int slave, bool alsoStderr) {
  // A controlling terminal can be taken only by a session leader, so setsid comes first. It fails
  // for a process group leader, which is why this belongs in a freshly forked child.
  if (setsid() < 0) return false;
  if (ioctl(slave, TIOCSCTTY, 0) < 0) return false;
  if (dup2(slave, 0) < 0 || dup2(slave, 1) < 0) return false;
  if (alsoStderr && dup2(slave, 2) < 0) return false;
  // A slave numbered 0 to 2 is itself a standard stream and must stay open.
  if (slave > 2) close(slave);
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // A write may take just part of the text, so the loop goes on from what was accepted. On
    // false, some of it may already have been sent.
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string ProgramPath(const char* name) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::string("build/") + name;
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + name;
}

long ProcessStatusKB(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

long long ProcessCpuNs(pid_t pid) {
  std::error_code error;
  long long total = 0;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    long long ns = 0;
    // The first number in schedstat is the time spent on the processor; a thread that ends before
    // its file is read is left out of the sum.
    if (stat >> ns) {
      total += ns;
      any = true;
    }
  }
  return any ? total : -1;
}

bool StillRunning(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == 0; }

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace tintbox::bench
