// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/joint/JointSession.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <optional>

#include "cli/CommandLine.h"
#include "cli/joint/JointCanvas.h"
#include "cli/joint/JointCommands.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/TextWindows.h"
#include "document/PageEdits.h"
#include "editor/EditSteps.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/MainLoop.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "net/WebSocketServer.h"

namespace tintbox {

namespace {

using net::Message;
using net::MessageType;

// The user's cursor goes out at most this often.
constexpr int64_t CursorGapMs = 50;
// A notice stays on the status line this long.
constexpr int64_t NoticeMs = 4000;
// Waits between tries when the joint is lost: doubling, up to the last.
constexpr int64_t FirstRetryMs = 1000, LastRetryMs = 30000;
// The first connection has this long to be welcomed.
constexpr int64_t WelcomeWaitMs = 10000;
constexpr size_t ChatLinesKept = 200;
constexpr size_t ChatLineLimit = 200;

struct Person {
  std::optional<std::string> nick;  // none: a watcher
  std::string group;
  net::UserStatus status = net::UserStatus::Active;
  int x = -1, y = -1;  // the cursor on the canvas, -1 when hidden
};

struct JointRecord {
  JoinOptions options;
  net::WebSocketClient client;
  ConsoleDevice* device = nullptr;
  int id = -1;
  bool welcomed = false;
  bool refused = false;
  bool everWelcomed = false;
  std::string lost;  // why the connection ended, until the next try
  int columns = StandardWidth, rows = MinPageHeight;  // the canvas
  std::map<int, Person> people;
  std::deque<std::string> chat;  // CP437, as shown
  std::string notice;            // CP437
  int64_t noticeUntilMs = 0;
  bool nicksLine = false;
  bool remote = false;  // the page is being changed from the joint
  bool screenStale = false;
  std::optional<net::Canvas> pendingCanvas;  // a welcome back, for the main loop to install
  int64_t retryAtMs = -1;
  int64_t retryWaitMs = FirstRetryMs;
  int sentX = -1, sentY = -1;
  int64_t cursorSentMs = -1000;
  bool chatOpen = false;
};

JointRecord Joint;

std::string Name() {
  std::string path = Joint.options.address.path;
  return path.substr(path.find_last_of('/') + 1);
}

void Send(Message& m) {
  m.id = Joint.id;
  Joint.client.Send(net::EncodeMessage(m));
}

void Notice(std::string text) {
  Joint.notice = Utf8ToCp437(text);
  Joint.noticeUntilMs = net::NowMs() + NoticeMs;
}

int PeopleIn() {
  int n = 0;
  for (const auto& [id, p] : Joint.people)
    if (p.nick) ++n;
  return n;
}

void AddChat(const std::string& nick, const std::string& text) {
  Joint.chat.push_back(Utf8ToCp437(nick + ": " + text));
  if (Joint.chat.size() > ChatLinesKept) Joint.chat.pop_front();
}

// ---- the screen ----------------------------------------------------------

uint16_t Reversed(uint16_t cell) {
  const uint8_t attr = static_cast<uint8_t>(cell >> 8);
  const uint8_t fore = attr & 0x0F, back = (attr >> 4) & 0x07;
  return static_cast<uint16_t>((cell & 0xFF) | (static_cast<uint16_t>(back | ((fore & 0x07) << 4)) << 8));
}

void PutText(ScreenImage& shown, int row, int column, int width, std::string_view text, uint8_t attr) {
  for (int i = 0; i < width; ++i) {
    const uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[static_cast<size_t>(i)]) : ' ';
    shown.cells[static_cast<size_t>(row * ScreenColumns + column + i)] = static_cast<uint16_t>(ch | (attr << 8));
  }
}

// Over the page as shown: the others' cursors, and on the status line the
// joint's name and head count, a notice, or the nicks.
void Decorate(ScreenImage& shown) {
  if (!MainLoopWaiting) return;
  for (const auto& [id, p] : Joint.people) {
    if (id == Joint.id || p.x < 0) continue;
    const int row = p.y + 1 - Page.viewTop;      // zero-based screen row
    const int column = p.x + 1 - Page.viewLeft;  // and column
    if (row < 0 || row >= ViewRows || column < 0 || column >= ViewedColumns()) continue;
    uint16_t& cell = shown.cells[static_cast<size_t>(row * ScreenColumns + column)];
    cell = Reversed(cell);
  }
  const int status = ScreenRows - 1;
  const uint8_t attr = static_cast<uint8_t>(shown.cells[static_cast<size_t>(status * ScreenColumns)] >> 8);
  if (net::NowMs() < Joint.noticeUntilMs) {
    PutText(shown, status, 0, ScreenColumns, " " + Joint.notice, attr);
  } else if (Joint.nicksLine) {
    std::string line = " " + Name() + ":";
    int watchers = 0;
    for (const auto& [id, p] : Joint.people) {
      if (!p.nick) {
        ++watchers;
        continue;
      }
      line += " " + *p.nick;
      if (p.status == net::UserStatus::Idle) line += " (idle)";
      if (p.status == net::UserStatus::Away) line += " (away)";
    }
    if (watchers > 0) line += ", " + std::to_string(watchers) + " watching";
    PutText(shown, status, 0, ScreenColumns, Utf8ToCp437(line), attr);
  } else {
    // The file name's place says the joint and how many are in it.
    std::string label = Joint.welcomed ? Name().substr(0, 8) + " " + std::to_string(PeopleIn()) : "OFFLINE";
    constexpr int NameColumn = 33, NameWidth = 12;
    PutText(shown, status, NameColumn, NameWidth, Utf8ToCp437(label), attr);
  }
}

// Draws page cells without disturbing the cursor, window and colours that
// the loop in charge has set.
template <typename F>
void KeepingConsole(F draw) {
  WindowState state;
  SaveWindowState(state);
  const uint16_t shape = Console.screen.cursorShape;
  SetWindow(1, 1, ScreenColumns, ScreenRows);
  draw();
  RestoreWindowState(state);
  Console.screen.cursorShape = shape;
}

void RepaintView() {
  KeepingConsole([] { RepaintCells(1, 1, ViewColumns, ViewRows, 'N'); });
  Joint.screenStale = false;
}

// ---- the page ------------------------------------------------------------

// The canvas takes the page's size when the user changed it.
void SendPageSize() {
  if (!Joint.welcomed || (Page.width == Joint.columns && Page.height == Joint.rows)) return;
  Message size;
  size.type = MessageType::SetCanvasSize;
  size.columns = Page.width;
  size.rows = Page.height;
  Send(size);
  Joint.columns = Page.width;
  Joint.rows = Page.height;
}

// A change the user made to a cell: a stroke for the others.
void OnLocalCell(int column, int pageRow, const Cell& cell) {
  if (Joint.remote || !Joint.welcomed) return;
  // The page grew past the canvas: the canvas grows first.
  if (column > Joint.columns || pageRow > Joint.rows) SendPageSize();
  if (column > Joint.columns || pageRow > Joint.rows) return;
  Message m;
  m.type = MessageType::Draw;
  m.x = column - 1;
  m.y = pageRow - 1;
  m.block = net::Block{cell.character, cell.fore, cell.back};
  Send(m);
}

void RemoteCell(int x, int y, const net::Block& b) {
  if (x >= Page.width || y >= Page.height) return;
  Page.At(x + 1, y + 1) = Cell{b.fg, b.bg, b.code};
  const int row = y + 2 - Page.viewTop, column = x + 2 - Page.viewLeft;
  if (row < 1 || row > ViewRows || column < 1 || column > ViewedColumns()) return;
  if (MainLoopWaiting) KeepingConsole([&] { DrawCell(column, row); });
  else Joint.screenStale = true;
}

// Another's new canvas size: the page's, with no step of the user's.
void SetRemoteSize(int columns, int rows) {
  std::string reason;
  if (!PageHoldsCanvas(columns, rows, reason)) return Notice("the joint's canvas: " + reason);
  Page = ResizedPage(Page, columns, rows);
  Joint.columns = columns;
  Joint.rows = rows;
  Joint.screenStale = true;
}

// The joint's canvas as the page again, after a time away: one step, so
// that undo gives back the page as the user left it (to save, or to send).
void InstallCanvasAgain() {
  net::Canvas canvas = std::move(*Joint.pendingCanvas);
  Joint.pendingCanvas.reset();
  PageGrid page;
  std::string reason;
  if (!PutCanvasOnPage(canvas, page, reason)) return Notice("back in the joint, but " + reason);
  page.viewTop = std::min<uint16_t>(Page.viewTop, static_cast<uint16_t>(page.height - ViewRows + 1));
  page.viewLeft = page.width > ViewColumns ? std::min<uint16_t>(Page.viewLeft, static_cast<uint16_t>(page.width - ViewColumns + 1)) : 1;
  bool same = page.width == Page.width && page.height == Page.height && page.cells == Page.cells;
  Joint.remote = true;
  if (!same) {
    CloseStep();
    BeginKeyStep(StepKind::Command);
    ReplacePage(std::move(page));
    CloseStep();
  }
  Joint.remote = false;
  Joint.columns = canvas.columns;
  Joint.rows = canvas.rows;
  SetBrightBackgrounds(Page.brightBackgrounds);
  RepaintView();
  Notice(same ? "back in the joint" : "back in the joint: its canvas is the page; Alt-U gives back yours");
}

// ---- the chat ------------------------------------------------------------

constexpr int ChatLeft = 3, ChatTop = 4, ChatRight = 78, ChatBottom = 21;
constexpr uint8_t ChatAttr = 0x1F, ChatInputAttr = 0x70;
std::string ChatInput;

void DrawChat() {
  const int width = ChatRight - ChatLeft - 1;
  const int lines = ChatBottom - ChatTop - 3;
  FillWindow(' ', ChatAttr);
  const size_t first = Joint.chat.size() > static_cast<size_t>(lines) ? Joint.chat.size() - static_cast<size_t>(lines) : 0;
  int row = 1;
  for (size_t i = first; i < Joint.chat.size(); ++i, ++row)
    WriteTextAt(1, row, std::string_view(Joint.chat[i]).substr(0, static_cast<size_t>(width)), ChatAttr);
  std::string input = "> " + ChatInput;
  if (input.size() > static_cast<size_t>(width)) input = input.substr(input.size() - static_cast<size_t>(width));
  std::string shownInput = input;
  shownInput.resize(static_cast<size_t>(width), ' ');
  WriteTextAt(1, lines + 2, shownInput, ChatInputAttr);
  GotoXY(static_cast<int>(input.size()) + 1, lines + 2);
}

void ChatCommand(uint8_t) {
  PopUp popUp;
  OpenPopUp(popUp, ChatLeft, ChatTop, ChatRight, ChatBottom);
  FrameWindow(" Chat in " + Utf8ToCp437(Name()) + " ", SingleFrame, ChatAttr, ChatAttr);
  SetWindow(ChatLeft + 1, ChatTop + 1, ChatRight - 1, ChatBottom - 1);
  const uint16_t shape = Console.screen.cursorShape;
  SetCursorShape(CursorInsert);
  Joint.chatOpen = true;
  DrawChat();
  for (;;) {
    bool extended = false;
    uint8_t key = ReadKeyCode(&extended);
    if (!extended && key == 27) break;
    if (!extended && key == 13) {
      if (!ChatInput.empty() && Joint.welcomed) {
        Message m;
        m.type = MessageType::Chat;
        m.nick = Joint.options.nick;
        m.group = Joint.options.group;
        m.text = Cp437ToUtf8(ChatInput);
        Send(m);
        AddChat(Joint.options.nick, m.text);
        ChatInput.clear();
      } else if (!Joint.welcomed) {
        Joint.chat.push_back("(not sent: the joint is not there)");
      }
    } else if (!extended && key == 8) {
      if (!ChatInput.empty()) ChatInput.pop_back();
    } else if (!extended && key >= 0x20 && ChatInput.size() < ChatLineLimit) {
      ChatInput += static_cast<char>(key);
    }
    DrawChat();
  }
  Joint.chatOpen = false;
  Console.screen.cursorShape = shape;
  ClosePopUp(popUp, true);
  PlaceEditingCursor();
}

void NicksCommand(uint8_t) { Joint.nicksLine = !Joint.nicksLine; }

// ---- messages from the joint ---------------------------------------------

std::string NickOf(int id) {
  auto it = Joint.people.find(id);
  return it != Joint.people.end() && it->second.nick ? *it->second.nick : "someone";
}

void TakeWelcome(Message& m) {
  Joint.id = m.id;
  Joint.welcomed = true;
  Joint.everWelcomed = true;
  Joint.retryWaitMs = FirstRetryMs;
  Joint.people.clear();
  for (const net::User& u : m.users) Joint.people[u.id] = Person{u.nick, u.group, u.status};
  Joint.people[m.id] = Person{Joint.options.nick, Joint.options.group, net::UserStatus::Active};
  Joint.chat.clear();
  for (const net::ChatLine& line : m.chatHistory) AddChat(line.nick, line.text);
}

void Handle(Message& m) {
  if (!Joint.welcomed) {
    if (m.type == MessageType::Refused) {
      Joint.refused = true;
      if (Joint.device != nullptr) Notice("the joint refused us: wrong password?");
      return;
    }
    if (m.type != MessageType::Connected || !m.doc) return;
    TakeWelcome(m);
    Joint.pendingCanvas = std::move(m.doc);
    return;
  }
  Person* who = nullptr;
  if (auto it = Joint.people.find(m.id); it != Joint.people.end()) who = &it->second;
  Joint.remote = true;
  switch (m.type) {
    case MessageType::Join:
      Joint.people[m.id] = Person{m.nick, m.group, m.status};
      if (m.nick) Notice(*m.nick + " has joined");
      break;
    case MessageType::Leave:
      if (who != nullptr && who->nick) Notice(*who->nick + " has left");
      Joint.people.erase(m.id);
      break;
    case MessageType::Cursor:
    case MessageType::Selection:
    case MessageType::Operation:
      if (who != nullptr) {
        who->x = m.x;
        who->y = m.y;
      }
      break;
    case MessageType::HideCursor:
      if (who != nullptr) who->x = who->y = -1;
      break;
    case MessageType::Draw:
      RemoteCell(m.x, m.y, m.block);
      break;
    case MessageType::Chat:
      AddChat(*m.nick, m.text);
      if (!Joint.chatOpen) Notice(*m.nick + ": " + m.text + "  (Alt-J answers)");
      break;
    case MessageType::Status:
      if (who != nullptr && m.id != Joint.id) {
        who->status = m.status;
        static constexpr const char* Words[] = {"is back", "is idle", "is away", "is watching"};
        if (who->nick) Notice(*who->nick + " " + Words[static_cast<int>(m.status)]);
      }
      break;
    case MessageType::Sauce: {
      SauceRecord record = Page.sauce ? *Page.sauce : SauceRecord::Blank();
      SetSauceText(record.title, Utf8ToCp437(m.title));
      SetSauceText(record.author, Utf8ToCp437(m.author));
      SetSauceText(record.group, Utf8ToCp437(m.group));
      Page.sauce = record;
      Notice(NickOf(m.id) + " set the title: " + m.title);
      break;
    }
    case MessageType::IceColors:
      Page.brightBackgrounds = m.value;
      SetBrightBackgrounds(m.value);
      Joint.screenStale = true;
      break;
    case MessageType::SetCanvasSize:
      SetRemoteSize(m.columns, m.rows);
      Notice(NickOf(m.id) + " made the canvas " + std::to_string(m.columns) + "x" + std::to_string(m.rows));
      break;
    default:
      break;  // fonts, selections pasted, rotations: nothing this page shows
  }
  Joint.remote = false;
}

void OnFrame(std::string_view text) {
  std::optional<Message> m = net::DecodeMessage(text);
  if (m) Handle(*m);
}

void Hello() {
  Message hello;
  hello.type = MessageType::Connected;
  hello.nick = Joint.options.nick;
  hello.group = Joint.options.group;
  hello.pass = Joint.options.password;
  Joint.client.Send(net::EncodeMessage(hello));
}

void OnClosed(std::string_view why) {
  Joint.lost = std::string(why);
  const bool wasIn = Joint.welcomed;
  Joint.welcomed = false;
  Joint.people.clear();
  if (Joint.device == nullptr || Joint.refused) return;
  if (wasIn) Joint.retryWaitMs = FirstRetryMs;
  Joint.retryAtMs = net::NowMs() + Joint.retryWaitMs;
  Notice("the joint is lost (" + Joint.lost + "); the page stays; trying again in " +
         std::to_string(Joint.retryWaitMs / 1000) + " s");
  Joint.retryWaitMs = std::min(Joint.retryWaitMs * 2, LastRetryMs);
}

bool Connect(std::string& problem) {
  return Joint.client.Connect(Joint.options.address, {Hello, OnFrame, OnClosed}, problem);
}

// ---- the device's wait ----------------------------------------------------

void SendCursor(int64_t now) {
  if (!Joint.welcomed) return;
  const int x = EditorState.cursorColumn - 1, y = PageRowOf(EditorState.cursorRow) - 1;
  if ((x == Joint.sentX && y == Joint.sentY) || now - Joint.cursorSentMs < CursorGapMs) return;
  Message m;
  m.type = MessageType::Cursor;
  m.x = x;
  m.y = y;
  Send(m);
  Joint.sentX = x;
  Joint.sentY = y;
  Joint.cursorSentMs = now;
}

class JointWatch final : public InputWatch {
 public:
  int Descriptors(WatchedDescriptor* out, int max) override {
    int n = 0;
    for (const auto& d : Joint.client.Descriptors())
      if (n < max) out[n++] = {d.fd, d.events};
    return n;
  }
  int WaitMs() override {
    const int64_t now = net::NowMs();
    int64_t due = -1;
    auto soonest = [&](int64_t at) {
      if (at >= 0 && (due < 0 || at < due)) due = at;
    };
    if (Joint.noticeUntilMs > now) soonest(Joint.noticeUntilMs);
    if (!Joint.welcomed) soonest(Joint.retryAtMs);
    if (Joint.welcomed && MainLoopWaiting) {
      const int x = EditorState.cursorColumn - 1, y = PageRowOf(EditorState.cursorRow) - 1;
      if (x != Joint.sentX || y != Joint.sentY) soonest(Joint.cursorSentMs + CursorGapMs);
    }
    const int client = Joint.client.WaitMs();
    if (client >= 0) soonest(now + client);
    if (due < 0) return -1;
    return static_cast<int>(std::max<int64_t>(0, due - now));
  }
  void Service() override {
    const bool noticeShown = net::NowMs() < Joint.noticeUntilMs;
    Joint.client.Service();
    const int64_t now = net::NowMs();
    if (!Joint.welcomed && !Joint.refused && Joint.retryAtMs >= 0 && now >= Joint.retryAtMs) {
      Joint.retryAtMs = -1;
      std::string problem;
      if (!Connect(problem)) OnClosed(problem);
    }
    if (MainLoopWaiting) {
      if (Joint.pendingCanvas) InstallCanvasAgain();
      if (Joint.screenStale) RepaintView();
      SendCursor(now);
    }
    if (Joint.chatOpen) DrawChat();
    // The screen again: strokes, cursors, a notice come or gone.
    (void)noticeShown;
    ShowScreen();
    Joint.client.Service();  // what the screen's work queued goes out now
  }
};

JointWatch Watch;

void BeforeKey() {
  SendPageSize();
  if (Joint.pendingCanvas) InstallCanvasAgain();
  if (Joint.screenStale) RepaintView();
  SendCursor(net::NowMs());
}

}  // namespace

bool OpenJoint(const JoinOptions& options, StartPage& start, int& exitCode) {
  Joint.options = options;
  exitCode = ExitFailure;
  std::string problem;
  if (!Connect(problem)) {
    PrintFault(options.url + ": " + problem);
    return false;
  }
  const int64_t until = net::NowMs() + WelcomeWaitMs;
  while (!Joint.welcomed && !Joint.refused && Joint.lost.empty() && net::NowMs() < until) {
    std::vector<pollfd> fds;
    for (const auto& d : Joint.client.Descriptors()) fds.push_back({d.fd, d.events, 0});
    const int wait = Joint.client.WaitMs();
    poll(fds.data(), fds.size(), wait < 0 ? 100 : std::min(wait, 100));
    Joint.client.Service();
  }
  if (Joint.refused) {
    PrintFault(options.url + ": the joint refused us (a wrong password? set " + std::string(PasswordVariable) +
               " or use --password)");
    return false;
  }
  if (!Joint.welcomed) {
    PrintFault(options.url + ": no joint there (" + (Joint.lost.empty() ? "no answer" : Joint.lost) + ")");
    return false;
  }
  net::Canvas canvas = std::move(*Joint.pendingCanvas);
  Joint.pendingCanvas.reset();
  std::string reason;
  if (!PutCanvasOnPage(canvas, start.page, reason)) {
    PrintFault(options.url + ": " + reason);
    return false;
  }
  Joint.columns = canvas.columns;
  Joint.rows = canvas.rows;
  std::string name = Name();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.find('.') == std::string::npos) name = name.substr(0, 8) + ".ANS";
  start.name = name.substr(0, 12);
  return true;
}

void StartJointSession(ConsoleDevice& device) {
  Joint.device = &device;
  WatchingPageCells = OnLocalCell;
  BeforeMainLoopKey = BeforeKey;
  Console.decorate = Decorate;
  BindHistoryKey(scan::AltLetter('J'), ChatCommand);
  BindHistoryKey(scan::AltLetter('N'), NicksCommand);
  device.Watch(&Watch);
  Notice("in " + Name() + " as " + Joint.options.nick + ": Alt-J chats, Alt-N shows who is there");
}

}  // namespace tintbox
