// SPDX-License-Identifier: GPL-2.0-or-later
#include "Session.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "console/Cp437.h"
#include "console/KeyCodes.h"

namespace tintbox::bench {

bool StartProgram(ProgramRun& run, const std::string& path, bool trueColor, std::string& why,
                  const std::vector<std::string>& args) {
  if (access(path.c_str(), X_OK) != 0) {
    why = "no program at " + path;
    return false;
  }
  char dir[] = "/tmp/tintbox-bench-run-XXXXXX";
  if (!mkdtemp(dir)) {
    why = "no temporary directory";
    return false;
  }
  run.workDir = dir;
  if (!OpenPty(run.pty)) {
    why = "no pseudo-terminal";
    return false;
  }
  StartDrain(run.drain, run.pty.master);
  run.start = Clock::now();
  run.pid = fork();
  if (run.pid == 0) {
    CloseFd(run.pty.master);
    if (!AttachToSlave(run.pty.slave, true) || chdir(dir) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    if (trueColor) {
      setenv("COLORTERM", "truecolor", 1);
    } else {
      unsetenv("COLORTERM");
    }
    unsetenv("KITTY_WINDOW_ID");
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  CloseFd(run.pty.slave);
  if (run.pid < 0) {
    why = "fork failed";
    StopProgram(run);
    return false;
  }
  return true;
}

void StopProgram(ProgramRun& run) {
  if (run.pid > 0) {
    kill(run.pid, SIGKILL);
    int status;
    waitpid(run.pid, &status, 0);
    run.pid = -1;
  }
  StopDrain(run.drain);
  CloseFd(run.pty.master);
  std::error_code ignored;
  if (!run.workDir.empty()) std::filesystem::remove_all(run.workDir, ignored);
  run.workDir.clear();
}

uint64_t WaitForOutput(ProgramRun& run, uint64_t since, int quietMs, int maxMs) {
  Clock::time_point begin = Clock::now();
  Clock::time_point lastChange = begin;
  uint64_t seen = run.drain.total.load();
  for (;;) {
    usleep(200);
    Clock::time_point now = Clock::now();
    uint64_t total = run.drain.total.load();
    if (total != seen) {
      seen = total;
      lastChange = now;
    }
    if (seen > since && Milliseconds(now - lastChange) >= quietMs) break;
    if (seen == since && Milliseconds(now - begin) >= maxMs) break;
  }
  return seen - since;
}

uint64_t TypeAndSettle(ProgramRun& run, const std::string& bytes, int quietMs, int maxMs) {
  uint64_t before = run.drain.total.load();
  WriteAll(run.pty.master, bytes);
  return WaitForOutput(run, before, quietMs, maxMs);
}

// Offset of the first byte of terminal output that lands in a cell (a glyph
// or a blank), outside escape sequences, terminal strings (DCS, OSC, APC, PM,
// SOS) and controls (and blanks, with skipBlanks); npos when there is none.
size_t FirstCellByte(const std::string& out, bool skipBlanks) {
  enum { Text, Escape, Csi, Osc, Intermediate } state = Text;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    switch (state) {
      case Text:
        if (b == 0x1B) {
          state = Escape;
        } else if (b >= 0x20 && b != 0x7F && !(skipBlanks && b == ' ')) {
          return i;
        }
        break;
      case Escape:
        if (b == '[') {
          state = Csi;
        } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
          state = Osc;  // a string, up to ST (ESC \) or BEL
        } else {
          state = (b >= 0x20 && b <= 0x2F) ? Intermediate : Text;
        }
        break;
      case Csi:
        if (b >= 0x40 && b <= 0x7E) state = Text;
        break;
      case Osc:
        if (b == 0x07) state = Text;
        if (b == 0x1B) state = Escape;  // ESC \ ends it
        break;
      case Intermediate:
        if (b >= 0x30 && b <= 0x7E) state = Text;
        break;
    }
  }
  return std::string::npos;
}

std::string TerminalBytes(Key key) {
  if (key.ch != 0) {
    switch (key.ch) {
      case 13:
        return "\r";
      case 8:
        return "\x7f";  // the Backspace key
      default:
        break;
    }
    char32_t glyph = key.ch < 0x20 || key.ch == 0x7F ? key.ch : Cp437Glyphs[key.ch];
    std::string out;
    if (glyph < 0x80) {
      out += static_cast<char>(glyph);
    } else if (glyph < 0x800) {
      out += static_cast<char>(0xC0 | glyph >> 6);
      out += static_cast<char>(0x80 | (glyph & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | glyph >> 12);
      out += static_cast<char>(0x80 | (glyph >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (glyph & 0x3F));
    }
    return out;
  }
  struct Named {
    uint8_t scan;
    const char* bytes;
  };
  static const Named named[] = {
      {scan::Up, "\x1b[A"},        {scan::Down, "\x1b[B"},       {scan::Right, "\x1b[C"},
      {scan::Left, "\x1b[D"},      {scan::Home, "\x1b[H"},       {scan::End, "\x1b[F"},
      {scan::PgUp, "\x1b[5~"},     {scan::PgDn, "\x1b[6~"},      {scan::Ins, "\x1b[2~"},
      {scan::Del, "\x1b[3~"},      {scan::CtrlLeft, "\x1b[1;5D"}, {scan::CtrlRight, "\x1b[1;5C"},
  };
  for (const Named& n : named)
    if (n.scan == key.scan) return n.bytes;
  for (char letter = 'a'; letter <= 'z'; ++letter)
    if (scan::AltLetter(letter) == key.scan) return std::string("\x1b") + letter;
  return "";
}

}  // namespace tintbox::bench
