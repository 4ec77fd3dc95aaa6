// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The real program on an 80x25 pseudo-terminal, for the tests of what only
// the whole process shows (signals, limits, a lost terminal) and for the
// benchmarks that measure it as a user meets it. A thread of its own reads
// the terminal all along, so that the program never waits on a full one; it
// keeps every byte with the time and size of each read.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tintbox::testing {

using Clock = std::chrono::steady_clock;

struct PtyPair {
  int master = -1;  // the terminal's side: keys go in, the screen comes out
  int slave = -1;   // the program's side
};

// Opens a pty pair of the given size; false (and an explanation on stderr)
// when the system has none.
bool OpenPty(PtyPair& pty, int columns = 80, int rows = 25);
void CloseFd(int& fd);

// Makes the calling process a session leader with the slave as its
// controlling terminal, on standard input, output and (when wanted) error.
bool AttachToSlave(int slave, bool alsoStderr);

// Writes all of bytes to fd; false on failure.
bool WriteAll(int fd, std::string_view bytes);
// Reads what fd has within the time into `into`; false once the other end is closed.
bool ReadFor(int fd, std::string& into, int ms);

struct OutputChunk {
  Clock::time_point time;
  size_t bytes;
};

// What comes out of a terminal's master side, read on a thread of its own
// until StopReading, the end of the terminal or an error.
struct PtyOutput {
  int fd = -1;
  std::thread reader;
  std::atomic<bool> stop{false};
  std::atomic<bool> ended{false};   // the terminal has no writer left
  std::atomic<uint64_t> total{0};  // bytes read so far
  std::mutex mutex;                 // over chunks and bytes
  std::vector<OutputChunk> chunks;  // every read, in order
  std::string bytes;                // what was read, in order

  PtyOutput() = default;
  PtyOutput(const PtyOutput&) = delete;
  PtyOutput& operator=(const PtyOutput&) = delete;
  ~PtyOutput();  // stops reading
};

void StartReading(PtyOutput& output, int fd);
void StopReading(PtyOutput& output);
// A copy of what was read so far.
std::string Output(PtyOutput& output);

// How the program is started: xterm with 256 colours in a UTF-8 locale,
// unless said otherwise.
struct ProgramSetup {
  std::string program{};              // empty: the editor of this build
  std::vector<std::string> arguments{};
  std::string directory{};            // where it runs; empty: a fresh one, removed when it stops
  const char* colorTerm = nullptr;    // COLORTERM, unset when null
  bool kitty = false;                 // KITTY_WINDOW_ID set
  std::function<void()> beforeExec{}; // runs in the child just before the program starts
};

struct ProgramOnPty {
  pid_t pid = -1;
  PtyPair pty;
  PtyOutput output;      // what the program wrote to its terminal
  Clock::time_point start;  // just before the program was started
  std::string workDir;   // the directory it runs in
  bool ownDirectory = false;
  std::string why;       // why it did not start
  int status = 0;        // wait status, once ended
  bool ended = false;

  ~ProgramOnPty();  // stops the program
};

// Starts the program on a fresh pty, its output read from the start; false
// and why when it cannot.
bool StartProgram(ProgramOnPty& program, const ProgramSetup& setup);
// Ends it if it still runs (killed), stops reading, closes the pty and
// removes the directory the harness made for it.
void StopProgram(ProgramOnPty& program);

// Types bytes into the program's terminal; false when it takes no more.
bool Send(ProgramOnPty& program, std::string_view bytes);
// A copy of all the program wrote so far.
std::string Output(ProgramOnPty& program);
// The output after the program last took the terminal: what it wrote since
// it entered the alternate screen (or all of it).
std::string OutputSinceTaken(ProgramOnPty& program);

// Waits until the output from byte `from` on holds the text; false after the time.
bool WaitForText(PtyOutput& output, std::string_view text, int ms, size_t from = 0);
bool WaitForText(ProgramOnPty& program, std::string_view text, int ms, size_t from = 0);
// Waits until output that began after `since` bytes has been quiet for
// quietMs, or until maxMs pass with none; the bytes that came.
uint64_t WaitForOutput(PtyOutput& output, uint64_t since, int quietMs, int maxMs);
uint64_t WaitForOutput(ProgramOnPty& program, uint64_t since, int quietMs, int maxMs);
// Types bytes and waits for what they cause; the bytes of output.
uint64_t TypeAndSettle(ProgramOnPty& program, std::string_view bytes, int quietMs = 3, int maxMs = 150);
// Waits until none of the programs has written anything for 300 ms (at
// most 10 s): what was sent to them has been taken and shown.
void WaitUntilQuiet(const std::vector<ProgramOnPty*>& programs);

// Closes the tip box and waits for the editing screen; false if it never came.
bool ReachEditingScreen(ProgramOnPty& program);
// The same for a program whose screen goes to another terminal.
bool ReachEditingScreen(ProgramOnPty& program, PtyOutput& screen);
// The same for several programs at once, each on its own pty.
bool ReachEditingScreens(const std::vector<ProgramOnPty*>& programs);

// Waits for the program to end and for the rest of its output; false (and a
// SIGKILL) after the time.
bool WaitForEnd(ProgramOnPty& program, int ms);

}  // namespace tintbox::testing
