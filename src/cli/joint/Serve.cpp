// SPDX-License-Identifier: GPL-2.0-or-later
// tintbox serve: joints on one port, each the canvas of a file, kept in the
// file as people draw. Headless: its log goes to standard error.
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/joint/JointCanvas.h"
#include "cli/joint/JointCommands.h"
#include "formats/ArtFiles.h"
#include "files/FileFaults.h"
#include "host/HostFiles.h"
#include "host/HostPaths.h"
#include "formats/ScreenFormats.h"
#include "net/JointServer.h"
#include "net/WebSocketServer.h"

namespace tintbox {

namespace {

// Serves files as joints until a signal stops it. ParseServe turns the arguments into files and
// paths; ServeMain loads each file into a canvas, gives it a net::JointServer and stores both in
// Host. Host passes the socket server's events on to the joint that the connection's path named.
// Files are saved from Host's Tick, when the last connection closes, and once more after the loop
// ends. The signal handler just sets StopSignal and wakes the server, so that the last saves run
// in ordinary code.
constexpr int64_t SaveEveryMs = 5 * 60 * 1000;
constexpr int64_t CopyEveryMs = 60 * 60 * 1000;

// A type that a signal handler may write; volatile makes the loop in ServeMain read it anew each
// time.
volatile sig_atomic_t StopSignal = 0;
// Null until the server has started and again before it is destroyed, as the handler stays
// installed.
net::WebSocketServer* Waking = nullptr;

void OnStopSignal(int sig) {
  StopSignal = sig;
  if (Waking != nullptr) Waking->Wake();
}

// A line of the log: the time, then the text with anything that could move
// a terminal's cursor or change its colours shown as \xNN.
void LogLine(std::string_view text) {
  char stamp[32];
  time_t now = time(nullptr);
  struct tm utc {};
  gmtime_r(&now, &utc);
  strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
  std::string line = stamp;
  line += ' ';
  // Unsigned, because as signed chars the bytes from 0x80 up would be negative and pass the test
  // for control codes. Escape comes out as the four characters \x1B.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      line += hex;
    } else {
      line += static_cast<char>(c);
    }
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

struct Served {
  std::string file;
  std::string path;
};

struct ServeOptions {
  std::vector<Served> joints;
  int port = DefaultJointPort;
  bool askPassword = false;
};

bool ParseServe(int argc, const char* const* argv, ServeOptions& options, std::string& fault) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc) {
        fault = std::string(name) + " needs a value";
        return nullptr;
      }
      // Steps i past the value, so the loop does not take it for a file.
      return argv[++i];
    };
    if (arg == "--port") {
      const char* v = value(arg);
      if (v == nullptr) return false;
      std::string_view text = v;
      int port = -1;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
      // from_chars stops at the first character that is no digit: "80x" gives 80 with end before
      // the x, and the test of end refuses it.
      if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
        fault = "--port takes a number 0..65535, not " + std::string(text);
        return false;
      }
      options.port = port;
    } else if (arg == "--path") {
      const char* v = value(arg);
      if (v == nullptr) return false;
      if (options.joints.empty()) {
        fault = "--path names the joint of the FILE before it";
        return false;
      }
      // Belongs to the last file named so far; a second --path for that file replaces the first.
      options.joints.back().path = v;
    } else if (arg == "--password") {
      options.askPassword = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      fault = "unknown option " + std::string(arg) + " for serve; see tintbox --help";
      return false;
    } else {
      options.joints.push_back({std::string(arg), ""});
    }
  }
  if (options.joints.empty()) {
    fault = "serve takes a file: tintbox serve FILE [--path NAME] [--port N]";
    return false;
  }
  for (Served& s : options.joints) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
    // "art/Town.ANS" ends as the path "/town.ans".
    std::string name = s.path.empty() ? s.file.substr(s.file.rfind('/') + 1) : s.path;
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    s.path = "/" + name;
  }
  // Done after the names are in lower case, so a/X.ans and b/x.ANS are found to clash.
  for (size_t i = 0; i < options.joints.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (options.joints[i].path == options.joints[k].path) {
        fault = "two joints at " + options.joints[i].path + "; name one with --path";
        return false;
      }
  return true;
}

// The format the file is kept in: the one it was read in.
std::string FileBytes(ArtFormat format, const PageGrid& page) {
  return ArtWriterFor(format).write(page, TodaysSauceDate());
}

// The hourly copy beside the file: NAME.YYYYMMDD-HH00.EXT.
std::string HourlyName(const std::string& file) {
  char stamp[32];
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  // The minutes are a fixed 00, so copies made within one hour share a name and the later replaces
  // the earlier.
  strftime(stamp, sizeof stamp, "%Y%m%d-%H00", &local);
  size_t slash = file.rfind('/');
  size_t dot = file.rfind('.');
  // A dot before the last slash belongs to a directory: for "v1.2/town" the stamp goes at the end.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + "." + stamp;
  return file.substr(0, dot) + "." + stamp + file.substr(dot);
}

// One served file. savedMs is the time of the last look for changes, whether or not anything was
// written. changedSinceCopy remembers changes already saved to the file itself, which the hourly
// copy still has to take.
struct Joint {
  std::string file;
  ArtFormat format = ArtFormat::Ansi;
  std::unique_ptr<net::JointServer> server;
  int64_t savedMs = 0;
  int64_t copiedMs = 0;
  bool changedSinceCopy = false;
};

// Leaves MarkSaved to the caller, because an hourly copy under another name does not bring the
// file itself up to date.
bool SaveJoint(Joint& joint, const std::string& name, const char* why) {
  PageGrid page;
  std::string reason;
  if (!PutCanvasOnPage(joint.server->Board(), page, reason)) {
    LogLine(joint.server->Path() + ": not saved: " + reason);
    return false;
  }
  FileFault fault = ReplaceFile(name, FileBytes(joint.format, page));
  if (fault != FileFault::None) {
    LogLine(joint.server->Path() + ": " + name + " could not be saved: " + SaveFaultReason(fault));
    return false;
  }
  LogLine(joint.server->Path() + ": saved " + name + " (" + why + ")");
  return true;
}

void SaveIfChanged(Joint& joint, int64_t now, const char* why) {
  if (joint.server->Changed()) {
    joint.changedSinceCopy = true;
    // A failed save is not marked, so the changes stay due for the next attempt.
    if (SaveJoint(joint, joint.file, why)) joint.server->MarkSaved();
  }
  // Moved on even after a failure, so Tick tries again in five minutes and not at every tick.
  joint.savedMs = now;
}

class Host final : public net::WebSocketHandler {
 public:
  // Map entries keep their addresses, so connections can point at them. std::less<> lets Find look
  // up a string_view without making a string.
  std::map<std::string, Joint, std::less<>> joints;
  std::map<net::ConnectionId, Joint*> connections;

  Joint* Find(std::string_view path) {
    auto it = joints.find(path);
    return it == joints.end() ? nullptr : &it->second;
  }
  bool ServesPath(std::string_view path) override { return Find(path) != nullptr; }
  void Opened(net::ConnectionId id, std::string_view path, std::string_view peer) override {
    Joint* joint = Find(path);
    if (joint == nullptr) return;
    connections[id] = joint;
    joint->server->Open(id, peer);
  }
  void Received(net::ConnectionId id, std::string_view text) override {
    if (auto it = connections.find(id); it != connections.end()) it->second->server->Receive(id, text);
  }
  void Refused(net::ConnectionId id, std::string_view why) override {
    if (auto it = connections.find(id); it != connections.end()) it->second->server->Refuse(id, why);
  }
  void Closed(net::ConnectionId id) override {
    auto it = connections.find(id);
    if (it == connections.end()) return;
    // Refers to the entry in joints, so it stays good after the connection is erased.
    Joint& joint = *it->second;
    connections.erase(it);
    joint.server->Close(id);
    // Asked after Close, when this connection is no longer meant to count.
    if (joint.server->Connected() == 0) SaveIfChanged(joint, net::NowMs(), "the last one left");
  }
  void Tick(int64_t now) override {
    for (auto& [path, joint] : joints) {
      joint.server->Tick(now);
      if (now - joint.savedMs >= SaveEveryMs) SaveIfChanged(joint, now, "every five minutes");
      if (now - joint.copiedMs >= CopyEveryMs) {
        // Set before the copy is tried, so a failed or needless one waits a full hour too.
        joint.copiedMs = now;
        if (joint.changedSinceCopy || joint.server->Changed()) {
          joint.changedSinceCopy = false;
          SaveJoint(joint, HourlyName(joint.file), "the hourly copy");
        }
      }
    }
  }
};

// The file's canvas, or a blank one for a file that does not exist yet.
bool LoadCanvas(const std::string& file, net::Canvas& canvas, ArtFormat& format) {
  PageGrid page;
  if (!IsExistingFile(file)) {
    // With no contents to look at, the format has to come from the name.
    format = ArtFormatOf(file, SplitSauce(""));
    canvas = CanvasOfPage(page);
    LogLine(file + ": no such file yet; a blank canvas, saved there");
    return true;
  }
  std::string bytes;
  if (ReadArtFile(file, bytes) != FileFault::None) {
    PrintFault(file + ": the file could not be read");
    return false;
  }
  std::vector<std::string> notices;
  std::string reason;
  if (!ReadArtIntoPage(file, bytes, page, notices, reason)) {
    PrintFault(file + ": " + reason);
    return false;
  }
  for (const std::string& notice : notices) LogLine(file + ": " + notice);
  format = ArtFormatOf(file, SplitSauce(bytes));
  canvas = CanvasOfPage(page);
  return true;
}

}  // namespace

int ServeMain(int argc, const char* const* argv) {
  ServeOptions options;
  std::string fault;
  if (!ParseServe(argc, argv, options, fault)) {
    PrintFault(fault);
    return ExitFailure;
  }
  std::optional<std::string> password = JointPassword(options.askPassword, "Password for the joint: ");
  // No value means that the password could not be asked for; this is apart from an empty one,
  // which the log line below treats as no password.
  if (!password) {
    PrintFault("the password cannot be asked for: no terminal; set " + std::string(PasswordVariable));
    return ExitFailure;
  }
  net::WebSocketServer server;
  // Declared after server and so destroyed before it, as its JointServers were handed that server.
  Host host;
  for (const Served& s : options.joints) {
    Joint joint;
    joint.file = s.file;
    net::Canvas canvas;
    // One unreadable file stops the whole start, before the port is opened.
    if (!LoadCanvas(s.file, canvas, joint.format)) return ExitFailure;
    net::JointOptions jo;
    jo.path = s.path;
    jo.password = *password;
    jo.maxColumns = MaxPageWidth;
    jo.maxRows = MaxPageHeight;
    joint.server = std::make_unique<net::JointServer>(std::move(canvas), jo, server, LogLine);
    // Both clocks start now: the first regular save is five minutes away, the first copy an hour.
    joint.savedMs = joint.copiedMs = net::NowMs();
    host.joints.emplace(s.path, std::move(joint));
  }
  if (!server.Start(options.port, host, fault)) {
    PrintFault(fault);
    return ExitFailure;
  }
  Waking = &server;
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
  // Writing to a connection the other side has closed would otherwise end the process; now the
  // write fails with an error.
  signal(SIGPIPE, SIG_IGN);
  for (auto& [path, joint] : host.joints)
    LogLine(path + ": serving " + joint.file + " on port " + std::to_string(server.Port()) +
            (password->empty() ? "" : " (with a password)"));
  while (StopSignal == 0) server.Serve();
  LogLine("stopping on signal " + std::to_string(StopSignal));
  // Changes since the last save would be lost without this pass.
  for (auto& [path, joint] : host.joints) SaveIfChanged(joint, net::NowMs(), "stopping");
  Waking = nullptr;
  return 0;
}

}  // namespace tintbox
