// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/TerminalDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>


#include "console/DeviceEnding.h"
#include "host/WriteAll.h"
#include "terminal/KeyDecoder.h"
#include "console/Pacing.h"
#include "terminal/Renderer.h"
#include "terminal/TerminalModes.h"
#include "terminal/TerminalReplies.h"

namespace tintbox {

namespace {

constexpr int64_t Ms = NsPerMs;
constexpr int64_t BellGapNs = 100 * Ms;

int64_t NowNs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

TerminalDevice::TerminalDevice() = default;
TerminalDevice::~TerminalDevice() { RestoreTerminal(); }

bool TerminalDevice::Start() {
  auto fail = [this](std::string problem) {
    startProblem = std::move(problem);
    return false;
  };
  if (!isatty(Terminal.in)) return fail("standard input is not a terminal");
  if (!isatty(Terminal.out)) return fail("standard output is not a terminal");
  if (tcgetattr(Terminal.in, &Terminal.saved) != 0)
    return fail(std::string("the terminal's modes cannot be read: ") + std::strerror(errno));
  if (pipe2(Terminal.wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
    return fail(std::string("no pipe for signals: ") + std::strerror(errno));

  const TerminalEnvironment environment = CurrentEnvironment();
  profile_ = ChooseTerminalProfile(environment);
  Terminal.mouse = mouse;
  renderer_ = std::make_unique<Renderer>(profile_.Rendering());
  decoder_ = std::make_unique<KeyDecoder>(environment.term, profile_.utf8);
  if (profile_.Has(LiveModifiers) && HasLinuxConsoleModifiers()) decoder_->liveModifiers = LinuxConsoleModifiers;
  AwaitStartupAnswers(*decoder_, answers_);  // the queries below are answered with the keys

  // Raw mode: no echo, no line editing, and no signals from Ctrl-C, Ctrl-Z or
  // Ctrl-\ (break checking is off; they are characters 3, 26 and 28).
  Terminal.raw = Terminal.saved;
  cfmakeraw(&Terminal.raw);
  Terminal.raw.c_cc[VMIN] = 1;
  Terminal.raw.c_cc[VTIME] = 0;
  Terminal.palette = profile_.Has(VgaPaletteSet);
  BuildStrings(profile_.Has(ConsoleModes), -1);
  InstallHandlers();
  TakeTerminal();
  // Ask for the user's cursor style so that it comes back at exit; the answer
  // arrives with the keys, whenever the terminal sends it.
  if (profile_.Has(Answers)) Write("\x1bP$q q\x1b\\");
  // xterm says nothing of its 24-bit colour in the environment: ask it. The
  // answer comes with the keys, within the keyboard's 200 ms pause that comes
  // before anything with colour is drawn; a later one still counts.
  if (profile_.Has(Answers) && !profile_.Has(DirectColour)) Write(std::string(DirectColourQuery));
  CheckSize();
  return true;
}

void TerminalDevice::Write(const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(Terminal.out, p, left);
    if (n > 0) {
      p += n;
      left -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      struct pollfd pfd = {Terminal.out, POLLOUT, 0};
      poll(&pfd, 1, 100);
      continue;
    }
    // The terminal is gone: the program cannot go on showing anything.
    EndWithoutDevice();
  }
}

void TerminalDevice::Draw() {
  if (!haveScreen_ || tooSmall_) return;
  frame_.clear();
  renderer_->Render(screen_, blink_.visible, frame_);
  if (!frame_.empty()) Write(frame_);
}

bool TerminalDevice::ShowsOwnColors() { return renderer_ && renderer_->Options().trueColor; }

void TerminalDevice::Show(const ScreenImage& screen) {
  if (haveScreen_ && screen.damageSince != NoFrame && screen.damageSince == screen_.frame) {
    // What the console wrote since the frame kept here: the rest is the same.
    for (int y = 0; y < ScreenRows; ++y) {
      const RowDamage& row = screen.damage[static_cast<size_t>(y)];
      if (row.first > row.last) continue;
      const size_t from = static_cast<size_t>(y * ScreenColumns + row.first);
      std::copy(&screen.cells[from], &screen.cells[from] + (row.last - row.first + 1), &screen_.cells[from]);
    }
    screen_.damage = screen.damage;
    screen_.frame = screen.frame;
    screen_.damageSince = screen.damageSince;
    screen_.cursorX = screen.cursorX;
    screen_.cursorY = screen.cursorY;
    screen_.cursorShape = screen.cursorShape;
    screen_.brightBackgrounds = screen.brightBackgrounds;
    if (!screen.ownColors.empty() || !screen_.ownColors.empty()) screen_.ownColors = screen.ownColors;
  } else {
    screen_ = screen;
  }
  haveScreen_ = true;
  HandleEvents();
  Draw();
}

void TerminalDevice::CheckSize() {
  struct winsize ws {};
  if (ioctl(Terminal.out, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
    tooSmall_ = false;  // the size cannot be known: draw anyway
  } else {
    tooSmall_ = ws.ws_col < ScreenColumns || ws.ws_row < ScreenRows;
  }
  renderer_->Invalidate();
  if (!tooSmall_) return;
  if (!askedResize_ && profile_.Has(SelfResize)) Write("\x1b[8;25;80t");  // xterm can resize itself
  askedResize_ = true;
  ShowSizeMessage(ws.ws_col, ws.ws_row);
}

void TerminalDevice::ShowSizeMessage(int columns, int rows) {
  const std::string lines[] = {"TINTBOX needs 80x25.", "This terminal is " + std::to_string(columns) + "x" +
                                                           std::to_string(rows) + "."};
  std::string out = "\x1b[0m\x1b[2J\x1b[?25l";
  int top = rows / 2 - 1;
  for (int i = 0; i < 2; ++i) {
    std::string text = lines[i].substr(0, static_cast<size_t>(columns));
    int left = (columns - static_cast<int>(text.size())) / 2;
    out += "\x1b[" + std::to_string(top + i + 1 > 0 ? top + i + 1 : 1) + ";" + std::to_string(left + 1) + "H";
    out += text;
  }
  Write(out);
}

void TerminalDevice::HandleEvents() {
  bool resized = Terminal.resized != 0;
  bool resumed = Terminal.resumed != 0;
  Terminal.resized = 0;
  Terminal.resumed = 0;
  if (resized || resumed) {
    CheckSize();  // forgets what the terminal shows, so all is drawn again
    Draw();
  }
  if (answers_.cursorStyle >= 0 && answers_.cursorStyle != cursorStyle_) {
    cursorStyle_ = answers_.cursorStyle;
    BuildStrings(profile_.Has(ConsoleModes), CursorStyleToRestore(cursorStyle_, profile_.Has(DefaultCursorAnswer)));
  }
  // An answer that comes after the wait still counts: the screen is drawn
  // again in 24-bit colour.
  if (TakeAnswers(profile_, answers_)) {
    renderer_ = std::make_unique<Renderer>(profile_.Rendering());
    Draw();
  }
}

// Reads what the terminal sends until untilNs (or only what is there, for 0),
// and returns early when something happened: keys, a resize, a resume.
void TerminalDevice::ReadInput(int64_t untilNs) {
  for (;;) {
    int64_t until = untilNs;
    bool escapePending = decoder_->Waiting();
    // The clock is read only for a wait with an end (a key waits without one).
    const int64_t now = untilNs >= 0 || escapePending || watch_ != nullptr ? NowNs() : 0;
    int64_t escapeDue = lastInputNs_ + decoder_->WaitMs() * Ms;
    if (escapePending && (until < 0 || escapeDue < until)) until = escapeDue;
    // What else waits here (a joint's connection) joins the one wait.
    constexpr int MaxWatched = 8;
    struct pollfd fds[2 + MaxWatched] = {{Terminal.in, POLLIN, 0}, {Terminal.wakePipe[0], POLLIN, 0}};
    int watched = 0;
    int64_t watchDue = -1;
    if (watch_ != nullptr) {
      WatchedDescriptor w[MaxWatched];
      watched = watch_->Descriptors(w, MaxWatched);
      for (int i = 0; i < watched; ++i) fds[2 + i] = {w[i].fd, w[i].events, 0};
      int ms = watch_->WaitMs();
      if (ms >= 0) watchDue = now + ms * Ms;
      if (watchDue >= 0 && (until < 0 || watchDue < until)) until = watchDue;
    }
    struct timespec timeout {};
    struct timespec* timeoutPtr = nullptr;
    if (until >= 0) {
      int64_t wait = until > now ? until - now : 0;
      timeout.tv_sec = static_cast<time_t>(wait / 1000000000);
      timeout.tv_nsec = static_cast<long>(wait % 1000000000);
      timeoutPtr = &timeout;
    }
    int ready = ppoll(fds, static_cast<nfds_t>(2 + watched), timeoutPtr, nullptr);
    if (ready < 0) {
      if (errno == EINTR) return;
      continue;
    }
    if (fds[1].revents != 0) {  // a signal woke us: HandleEvents does the rest
      char drain[64];
      while (read(Terminal.wakePipe[0], drain, sizeof drain) > 0) {
      }
      return;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[4096];
      ssize_t n = read(Terminal.in, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        // End of input: the terminal hung up.
        EndWithoutDevice();
      }
      lastReadFull_ = static_cast<size_t>(n) == sizeof buffer;
      decoder_->Feed(buffer, static_cast<size_t>(n));
      // The rest of an escape sequence or a paste is waited for from this read.
      if (decoder_->Waiting()) lastInputNs_ = NowNs();
      return;
    }
    bool watchReady = watchDue >= 0 && NowNs() >= watchDue;
    for (int i = 0; i < watched; ++i) watchReady = watchReady || fds[2 + i].revents != 0;
    if (watchReady && watch_ != nullptr) {
      watch_->Service();
      return;
    }
    if (escapePending && NowNs() >= escapeDue) {
      decoder_->Flush();
      return;
    }
    if (untilNs >= 0 && NowNs() >= untilNs) return;
  }
}

// The bell rings once for each run of keys the queue had no room for.
void TerminalDevice::TellDroppedKeys() {
  if (decoder_->Keys().TakeDropped()) Write("\a");
}

Key TerminalDevice::WaitKey() {
  lastSleepEndNs_ = -1;
  bool blinking = renderer_->Options().softwareBlink && haveScreen_ && HasBlinkingCells(screen_);
  if (blinking) blink_.StartWait(NowNs());
  KeyQueue& keys = decoder_->Keys();
  for (;;) {
    HandleEvents();
    TellDroppedKeys();
    if (!tooSmall_ && !keys.Empty()) {
      blink_.EndWait();  // the blinking cells show again with the next frame
      return keys.Pop();
    }
    ReadInput(blinking && !tooSmall_ ? blink_.next : -1);
    if (blinking && blink_.Tick(NowNs())) Draw();
  }
}

bool TerminalDevice::KeyWaiting() {
  if (tooSmall_) return false;
  // After a read that filled the buffer the terminal has sent more: take it,
  // without waiting. A key typed while the last one was handled is not
  // looked for (that would cost a system call a key); it gets its own frame.
  KeyQueue& keys = decoder_->Keys();
  if (keys.Empty() && lastReadFull_) {
    ReadInput(0);
    TellDroppedKeys();
  }
  return !keys.Empty();
}

void TerminalDevice::Sleep(unsigned ms) {
  int64_t deadline = DelayDeadline(NowNs(), lastSleepEndNs_, ms);
  if (pendingToneHz_ != 0) {
    PlayTone(pendingToneHz_, ms);
    pendingToneHz_ = 0;
  }
  while (NowNs() < deadline) {
    ReadInput(deadline);
    TellDroppedKeys();
    HandleEvents();
  }
  lastSleepEndNs_ = deadline;
}

void TerminalDevice::PlayTone(unsigned hz, unsigned ms) {
  // The Linux console plays a bell of any pitch and length; then its defaults come back.
  Write("\x1b[10;" + std::to_string(hz) + "]\x1b[11;" + std::to_string(ms) + "]\a\x1b[10]\x1b[11]");
}

void TerminalDevice::ToneOn(unsigned hz) {
  if (profile_.Has(PitchedTones)) {
    pendingToneHz_ = hz == 0 ? 1 : hz;  // sounded with the length of the delay that follows
    return;
  }
  int64_t now = NowNs();
  if (now - lastBellNs_ < BellGapNs) return;
  lastBellNs_ = now;
  Write("\a");
}

void TerminalDevice::ToneOff() {
  if (pendingToneHz_ != 0) PlayTone(pendingToneHz_, 100);  // a tone with no delay: a short beep
  pendingToneHz_ = 0;
}

// The keyboard-rate command's wait is not a step of what follows: the next
// delay (the title's first step) counts from its own frame.
void TerminalDevice::SetTypematic(uint8_t rate) {
  typematic = rate;
  lastSleepEndNs_ = -1;
}

void TerminalDevice::End(int code) {
  EndAsAsked();
  RestoreTerminal();
  std::exit(code);
}

}  // namespace tintbox
