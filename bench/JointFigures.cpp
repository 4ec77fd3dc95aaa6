// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing together, through the real programs on the loopback: tintbox serve,
// and tintbox join on pseudo-terminals.
// - A stroke's latency: a key typed into one editor's terminal until the
//   other editor's terminal gets output, each stroke after both are quiet.
// - The server under load: 50 connections of a plain WebSocket client of
//   this file's own (handshake, masked text frames, frames counted), 1,000
//   strokes a second among them, each relayed to the 49 others; the server's
//   CPU time over the run and its peak resident memory.
// - An editor's CPU per key with a joint open, beside the same editor on a
//   file, the same keys typed one at a time into each; and the floor under
//   it, one stroke's send over the loopback alone.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Figures.h"
#include "Process.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double StrokeLatencyGoalMs = 5;
constexpr double ServerCpuGoalPercent = 10;
constexpr double ServerMemoryGoalMB = 50;
constexpr double RelayedGoal = 0.99;  // of the strokes times the others
constexpr double JointKeyCostGoal = 1.2;  // times the editor without a joint

constexpr int LatencyStrokes = 60;
constexpr int LoadClients = 50;
constexpr int LoadStrokesPerSecond = 1000;
constexpr int LoadWarmUpMs = 1000, LoadMeasureMs = 5000;
constexpr int KeysPerCase = 300;

constexpr const char* JointFile = "art.ans";
constexpr const char* LatencyName = "a stroke from one editor to the other, median";
constexpr const char* ServerCpuName = "server, 50 clients, 1,000 strokes/s: CPU";
constexpr const char* ServerMemoryName = "server, 50 clients, 1,000 strokes/s: memory";
constexpr const char* RelayedName = "server, 50 clients: strokes relayed";
constexpr const char* StrokeSendName = "a stroke's send alone, over the loopback, CPU";

const char* const KeyCaseNames[] = {"typing in a joint, CPU per key", "cursor moves in a joint, CPU per key"};

// ---- tintbox serve and tintbox join ------------------------------------------

// The server on a pty of its own (its log is its output); its port, or -1.
int StartServer(ProgramOnPty& server, std::string& why) {
  if (!StartProgram(server, {.arguments = {"serve", JointFile, "--port", "0"}})) {
    why = server.why;
    return -1;
  }
  for (int i = 0; i < 500; ++i) {
    usleep(10'000);
    std::string head = Output(server);
    size_t at = head.find("on port ");
    if (at != std::string::npos && head.find('\n', at) != std::string::npos)
      return std::atoi(head.c_str() + at + std::strlen("on port "));
  }
  why = "the server did not say its port";
  return -1;
}

std::string JointUrl(int port) { return "ws://127.0.0.1:" + std::to_string(port) + "/" + JointFile; }

// An editor in the joint, its screen drawn and quiet.
bool StartJoined(ProgramOnPty& run, int port, const char* nick, std::string& why) {
  if (!StartProgram(run, {.arguments = {"join", JointUrl(port), "--nick", nick}})) {
    why = run.why;
    return false;
  }
  WaitForOutput(run, 0, 300, 5000);
  std::lock_guard<std::mutex> lock(run.output.mutex);
  if (run.output.bytes.find("as " + std::string(nick)) == std::string::npos) {
    why = std::string("the editor ") + nick + " did not join";
    return false;
  }
  return true;
}

size_t ChunksSoFar(PtyOutput& drain) {
  std::lock_guard<std::mutex> lock(drain.mutex);
  return drain.chunks.size();
}

// Waits until the terminal's output has been quiet for quietMs (at most 1 s).
void WaitQuiet(ProgramOnPty& run, int quietMs) {
  const Clock::time_point begin = Clock::now();
  for (;;) {
    Clock::time_point last = begin;
    {
      std::lock_guard<std::mutex> lock(run.output.mutex);
      if (!run.output.chunks.empty()) last = std::max(last, run.output.chunks.back().time);
    }
    const Clock::time_point now = Clock::now();
    if (Milliseconds(now - last) >= quietMs || Milliseconds(now - begin) >= 1000) return;
    usleep(1000);
  }
}

void MeasureStrokeLatency(ProgramOnPty& a, ProgramOnPty& b) {
  std::vector<double> latencies;
  int lost = 0;
  for (int i = 0; i < LatencyStrokes; ++i) {
    // Quiet past the cursor's 50 ms between sends, so that what b shows next is the stroke.
    WaitQuiet(b, 80);
    WaitQuiet(a, 20);
    const size_t before = ChunksSoFar(b.output);
    const Clock::time_point typed = Clock::now();
    WriteAll(a.pty.master, i % 2 ? "x" : "o");
    bool seen = false;
    while (!seen && Milliseconds(Clock::now() - typed) < 1000) {
      usleep(100);
      std::lock_guard<std::mutex> lock(b.output.mutex);
      if (b.output.chunks.size() > before) {
        latencies.push_back(Milliseconds(b.output.chunks[before].time - typed));
        seen = true;
      }
    }
    if (!seen) ++lost;
    WriteAll(a.pty.master, "\x1b[D");  // back onto the same cell for the next stroke
  }
  if (latencies.empty()) {
    AddMissing("joint", LatencyName, GoalKind::AtMost, 0, StrokeLatencyGoalMs, "ms", "no stroke reached the other editor");
    return;
  }
  Figure f;
  f.section = "joint";
  f.name = LatencyName;
  f.value = Median(latencies);
  f.unit = "ms";
  f.goal = GoalKind::AtMost;
  f.high = StrokeLatencyGoalMs;
  std::sort(latencies.begin(), latencies.end());
  char note[160];
  std::snprintf(note, sizeof note, "key into one terminal to the other's output; %zu strokes, %.2f..%.2f ms%s",
                latencies.size(), latencies.front(), latencies.back(),
                lost ? (", " + std::to_string(lost) + " never shown").c_str() : "");
  f.note = note;
  AddFigure(f);
}

// Types the keys one at a time into each editor, alternately by halves; the
// joint's CPU over the plain editor's. Returns the plain editor's CPU per
// typed key (ns), -1 when it could not be measured.
double MeasureJointKeyCost(ProgramOnPty& joined, ProgramOnPty& plain) {
  double plainTypingNs = -1;
  std::vector<std::vector<std::string>> cases(2);
  const char* arrows[] = {"\x1b[C", "\x1b[B", "\x1b[D", "\x1b[A"};
  for (int i = 0; i < KeysPerCase; ++i) {
    cases[0].push_back(i % 60 == 59 ? "\x1b[B" : std::string(1, static_cast<char>('a' + i % 26)));
    cases[1].push_back(arrows[i / 10 % 4]);
  }
  for (size_t c = 0; c < cases.size(); ++c) {
    long long joint = 0, alone = 0;
    for (int half = 0; half < 2 && joint >= 0 && alone >= 0; ++half) {
      for (ProgramOnPty* run : {&joined, &plain}) {
        const long long before = ProcessCpuNs(run->pid);
        for (int k = half * KeysPerCase / 2; k < (half + 1) * KeysPerCase / 2; ++k)
          TypeAndSettle(*run, cases[c][static_cast<size_t>(k)], 2, 100);
        usleep(100'000);  // the cursor's last send, a wake it asked for
        const long long after = ProcessCpuNs(run->pid);
        long long& sum = run == &joined ? joint : alone;
        sum = before < 0 || after < 0 || sum < 0 ? -1 : sum + (after - before);
      }
    }
    if (joint < 0 || alone <= 0) {
      AddMissing("joint", KeyCaseNames[c], GoalKind::AtMost, 0, JointKeyCostGoal, "x alone", "no scheduler statistics");
      continue;
    }
    if (c == 0) plainTypingNs = static_cast<double>(alone) / KeysPerCase;
    Figure f;
    f.section = "joint";
    f.name = KeyCaseNames[c];
    f.value = static_cast<double>(joint) / static_cast<double>(alone);
    f.unit = "x alone";
    f.goal = GoalKind::AtMost;
    f.high = JointKeyCostGoal;
    char note[160];
    std::snprintf(note, sizeof note, "%.1f us per key in a joint, %.1f us editing a file; %d keys", joint / 1e3 / KeysPerCase,
                  alone / 1e3 / KeysPerCase, KeysPerCase);
    f.note = note;
    AddFigure(f);
  }
  return plainTypingNs;
}

// ---- a plain WebSocket client for the load -------------------------------------

struct LoadClient {
  int fd = -1;
  std::string in;  // bytes read and not yet counted as whole frames
  int id = -1;
  int columns = 0, rows = 0;  // the canvas's
  uint64_t frames = 0;
};

bool ReadSome(LoadClient& c) {
  char buffer[1 << 16];
  ssize_t n = read(c.fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  c.in.append(buffer, static_cast<size_t>(n));
  return true;
}

// Takes the whole frames the server sent off the front of the bytes read,
// counting them; the first one's text when wanted.
void TakeFrames(LoadClient& c, std::string* firstText = nullptr) {
  size_t at = 0;
  for (;;) {
    if (c.in.size() - at < 2) break;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(c.in[at + i]); };
    uint64_t length = byte(1) & 0x7F;
    size_t header = 2;
    if (length == 126) {
      if (c.in.size() - at < 4) break;
      length = (static_cast<uint64_t>(byte(2)) << 8) | byte(3);
      header = 4;
    } else if (length == 127) {
      if (c.in.size() - at < 10) break;
      length = 0;
      for (size_t i = 2; i < 10; ++i) length = (length << 8) | byte(i);
      header = 10;
    }
    if (c.in.size() - at < header + length) break;
    if (firstText != nullptr && firstText->empty()) *firstText = c.in.substr(at + header, length);
    at += header + length;
    ++c.frames;
  }
  c.in.erase(0, at);
}

// A text frame as a client sends it: masked.
std::string ClientFrame(const std::string& text) {
  std::string frame(1, static_cast<char>(0x81));
  if (text.size() < 126) {
    frame += static_cast<char>(0x80 | text.size());
  } else {
    frame += static_cast<char>(0x80 | 126);
    frame += static_cast<char>(text.size() >> 8);
    frame += static_cast<char>(text.size() & 0xFF);
  }
  const unsigned char mask[4] = {0x3A, 0x91, 0x5C, 0x07};
  frame.append(reinterpret_cast<const char*>(mask), 4);
  for (size_t i = 0; i < text.size(); ++i) frame += static_cast<char>(text[i] ^ mask[i % 4]);
  return frame;
}

// A DRAW's text, as an editor sends it.
std::string StrokeText(int id, int x, int y, int code, int fg) {
  return "{\"type\":9,\"data\":{\"id\":" + std::to_string(id) + ",\"x\":" + std::to_string(x) + ",\"y\":" +
         std::to_string(y) + ",\"block\":{\"code\":" + std::to_string(code) + ",\"fg\":" + std::to_string(fg) +
         ",\"bg\":0}}}";
}

bool SendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Connects, upgrades, greets and reads the welcome for the id.
bool JoinLoadClient(LoadClient& c, int port, int number, std::string& why) {
  c.fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (c.fd < 0 || connect(c.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    why = "no connection to the server";
    return false;
  }
  int one = 1;
  setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const std::string upgrade = std::string("GET /") + JointFile + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  if (!SendAll(c.fd, upgrade)) {
    why = "the upgrade could not be sent";
    return false;
  }
  size_t end = std::string::npos;
  while ((end = c.in.find("\r\n\r\n")) == std::string::npos)
    if (!ReadSome(c)) {
      why = "the server closed during the upgrade";
      return false;
    }
  if (c.in.compare(0, 12, "HTTP/1.1 101") != 0) {
    why = "the server refused the upgrade: " + c.in.substr(0, c.in.find('\r'));
    return false;
  }
  c.in.erase(0, end + 4);
  const std::string hello = "{\"type\":0,\"data\":{\"nick\":\"load" + std::to_string(number) + "\",\"group\":\"\",\"pass\":\"\"}}";
  if (!SendAll(c.fd, ClientFrame(hello))) {
    why = "the greeting could not be sent";
    return false;
  }
  std::string welcome;
  while (welcome.empty()) {
    TakeFrames(c, &welcome);
    if (welcome.empty() && !ReadSome(c)) {
      why = "the server closed before its welcome";
      return false;
    }
  }
  const size_t at = welcome.find("\"id\":");
  if (welcome.find("\"type\":0") == std::string::npos || at == std::string::npos) {
    why = "no welcome: " + welcome.substr(0, 80);
    return false;
  }
  c.id = std::atoi(welcome.c_str() + at + 5);
  // The strokes stay inside the canvas: the server drops the others.
  const size_t columns = welcome.find("\"columns\":"), rows = welcome.find("\"rows\":");
  if (columns == std::string::npos || rows == std::string::npos) {
    why = "no canvas in the welcome: " + welcome.substr(0, 80);
    return false;
  }
  c.columns = std::atoi(welcome.c_str() + columns + 10);
  c.rows = std::atoi(welcome.c_str() + rows + 7);
  c.frames = 0;
  return true;
}

// Reads whatever the clients have waiting, for up to waitMs.
void DrainClients(std::vector<LoadClient>& clients, int waitMs) {
  std::vector<pollfd> fds;
  for (const LoadClient& c : clients) fds.push_back({c.fd, POLLIN, 0});
  if (poll(fds.data(), fds.size(), waitMs) <= 0) return;
  for (size_t i = 0; i < clients.size(); ++i)
    if (fds[i].revents & POLLIN) {
      ReadSome(clients[i]);
      TakeFrames(clients[i]);
    }
}

// Sends strokes round the clients at the rate for the time; the strokes sent.
uint64_t SendStrokes(std::vector<LoadClient>& clients, int ms, uint64_t sent) {
  const Clock::time_point begin = Clock::now();
  const uint64_t first = sent;
  for (;;) {
    const double elapsed = Milliseconds(Clock::now() - begin);
    if (elapsed >= ms) break;
    const auto due = first + static_cast<uint64_t>(elapsed * LoadStrokesPerSecond / 1000.0);
    for (; sent < due; ++sent) {
      LoadClient& c = clients[sent % clients.size()];
      const auto columns = static_cast<uint64_t>(std::max(c.columns, 1)), rows = static_cast<uint64_t>(std::max(c.rows, 1));
      const int x = static_cast<int>(sent % columns), y = static_cast<int>(sent / columns % rows);
      SendAll(c.fd, ClientFrame(StrokeText(c.id, x, y, static_cast<int>(65 + sent % 26), static_cast<int>(sent % 16))));
    }
    DrainClients(clients, 1);
  }
  return sent;
}

// The floor under typing in a joint: a stroke's frame written to the
// server over the loopback by this file's own client, one at a time as keys
// come, the writing thread's CPU for the write alone (the loopback's
// receiving side runs in it too). Beside a plain key's CPU, the least that
// one send a key makes typing in a joint cost.
void MeasureStrokeSend(int port, double plainKeyNs) {
  LoadClient c;
  std::string why;
  if (!JoinLoadClient(c, port, LoadClients, why)) {
    AddMissing("joint", StrokeSendName, GoalKind::None, 0, 0, "us", why);
    if (c.fd >= 0) close(c.fd);
    return;
  }
  auto cpuNs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
  };
  std::vector<double> sends;
  for (int i = 0; i < KeysPerCase; ++i) {
    const std::string frame = ClientFrame(StrokeText(c.id, i % c.columns, 0, 65 + i % 26, 7));
    const double before = cpuNs();
    if (!SendAll(c.fd, frame)) break;
    sends.push_back(cpuNs() - before);
    usleep(2000);  // as keys come: the server has read the last one
  }
  close(c.fd);
  if (sends.empty()) {
    AddMissing("joint", StrokeSendName, GoalKind::None, 0, 0, "us", "the server closed the connection");
    return;
  }
  Figure f;
  f.section = "joint";
  f.name = StrokeSendName;
  f.value = Median(sends) / 1e3;
  f.unit = "us";
  char note[160];
  if (plainKeyNs > 0)
    std::snprintf(note, sizeof note, "median of %zu; a plain typed key %.1f us: one send a key is at least %.2f x alone",
                  sends.size(), plainKeyNs / 1e3, (plainKeyNs + Median(sends)) / plainKeyNs);
  else
    std::snprintf(note, sizeof note, "median of %zu", sends.size());
  f.note = note;
  AddFigure(f);
}

void MeasureServerLoad(ProgramOnPty& server, int port, std::string why) {
  auto missAll = [](const std::string& why) {
    AddMissing("joint", ServerCpuName, GoalKind::AtMost, 0, ServerCpuGoalPercent, "% core", why);
    AddMissing("joint", ServerMemoryName, GoalKind::AtMost, 0, ServerMemoryGoalMB, "MB", why);
    AddMissing("joint", RelayedName, GoalKind::AtLeast, RelayedGoal, 0, "of all", why);
  };
  if (port < 0) return missAll(why);
  std::vector<LoadClient> clients(LoadClients);
  auto closeAll = [&] {
    for (LoadClient& c : clients)
      if (c.fd >= 0) close(c.fd);
  };
  for (int i = 0; i < LoadClients; ++i)
    if (!JoinLoadClient(clients[static_cast<size_t>(i)], port, i, why)) {
      closeAll();
      return missAll(why);
    }
  // The joins told to those already in; then the strokes.
  for (int i = 0; i < 50; ++i) DrainClients(clients, 10);
  uint64_t sent = SendStrokes(clients, LoadWarmUpMs, 0);
  for (LoadClient& c : clients) c.frames = 0;
  const uint64_t measuredFrom = sent;
  const long long cpuBefore = ProcessCpuNs(server.pid);
  const Clock::time_point begin = Clock::now();
  sent = SendStrokes(clients, LoadMeasureMs, sent);
  const long long cpuAfter = ProcessCpuNs(server.pid);
  const double wallMs = Milliseconds(Clock::now() - begin);
  // What is still on its way arrives.
  for (int i = 0; i < 100; ++i) DrainClients(clients, 5);
  const long peakKB = ProcessStatusKB(server.pid, "VmHWM");
  closeAll();
  uint64_t received = 0;
  for (const LoadClient& c : clients) received += c.frames;
  const uint64_t strokes = sent - measuredFrom;
  const double expected = static_cast<double>(strokes) * (LoadClients - 1);
  if (cpuBefore < 0 || cpuAfter < 0 || peakKB < 0) return missAll("the server's statistics could not be read");

  Figure cpu;
  cpu.section = "joint";
  cpu.name = ServerCpuName;
  cpu.value = static_cast<double>(cpuAfter - cpuBefore) / 1e6 / wallMs * 100;
  cpu.unit = "% core";
  cpu.goal = GoalKind::AtMost;
  cpu.high = ServerCpuGoalPercent;
  char note[200];
  std::snprintf(note, sizeof note, "%.0f strokes/s in, %.0f frames/s out, over %.1f s", strokes * 1000.0 / wallMs,
                static_cast<double>(received) * 1000.0 / wallMs, wallMs / 1000);
  cpu.note = note;
  AddFigure(cpu);

  Figure memory;
  memory.section = "joint";
  memory.name = ServerMemoryName;
  memory.value = static_cast<double>(peakKB) / 1024.0;
  memory.unit = "MB";
  memory.goal = GoalKind::AtMost;
  memory.high = ServerMemoryGoalMB;
  memory.note = "VmHWM " + std::to_string(peakKB) + " kB";
  AddFigure(memory);

  // Frames counted beside strokes times the others: the joins and cursors
  // are none here, so each frame is a stroke relayed.
  Figure relayed;
  relayed.section = "joint";
  relayed.name = RelayedName;
  relayed.value = expected > 0 ? static_cast<double>(received) / expected : 0;
  relayed.unit = "of all";
  relayed.goal = GoalKind::AtLeast;
  relayed.low = RelayedGoal;
  std::snprintf(note, sizeof note, "%llu frames received for %llu strokes to 49 others each",
                static_cast<unsigned long long>(received), static_cast<unsigned long long>(strokes));
  relayed.note = note;
  AddFigure(relayed);
}

}  // namespace

void MeasureJoint() {
  std::string why;
  ProgramOnPty server;
  const int port = StartServer(server, why);
  auto missEditors = [&](const std::string& reason) {
    AddMissing("joint", LatencyName, GoalKind::AtMost, 0, StrokeLatencyGoalMs, "ms", reason);
    for (const char* name : KeyCaseNames) AddMissing("joint", name, GoalKind::AtMost, 0, JointKeyCostGoal, "x alone", reason);
    AddMissing("joint", StrokeSendName, GoalKind::None, 0, 0, "us", reason);
  };
  if (port < 0) {
    missEditors(why);
    MeasureServerLoad(server, -1, why);
    StopProgram(server);
    return;
  }
  ProgramOnPty a, b, plain;
  if (StartJoined(a, port, "a", why) && StartJoined(b, port, "b", why) &&
      StartProgram(plain, {.arguments = {JointFile}})) {
    WaitForOutput(plain, 0, 300, 5000);
    MeasureStrokeLatency(a, b);
    MeasureStrokeSend(port, MeasureJointKeyCost(a, plain));
  } else {
    missEditors(why.empty() ? plain.why : why);
  }
  StopProgram(a);
  StopProgram(b);
  StopProgram(plain);
  MeasureServerLoad(server, port, "");
  StopProgram(server);
}

const MeasureGroup RegisterJoint(75, "joint", MeasureJoint);

}  // namespace tintbox::bench
