// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/joint/JointSession.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "cli/CommandLine.h"
#include "cli/joint/JointCanvas.h"
#include "cli/joint/JointChat.h"
#include "cli/joint/JointCommands.h"
#include "cli/joint/JointRecord.h"
#include "cli/joint/JointScreen.h"
#include "console/Console.h"
#include "console/KeyCodes.h"
#include "document/PageEdits.h"
#include "editor/EditSteps.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/MainLoop.h"
#include "editor/StatusLine.h"
#include "net/WebSocketServer.h"

namespace tintbox {

namespace {

using net::Message;
using net::MessageType;

// The user's cursor goes out at most this often.
constexpr int64_t CursorGapMs = 50;
// The first connection has this long to be welcomed.
constexpr int64_t WelcomeWaitMs = 10000;

// ---- the page ------------------------------------------------------------

// The canvas takes the page's size when the user changed it.
void SendPageSize() {
  // Without a welcome nothing is recorded as sent, so a size changed while offline still differs
  // from Joint.columns and Joint.rows later.
  if (!Joint.welcomed || (Page.width == Joint.columns && Page.height == Joint.rows)) return;
  Message size;
  size.type = MessageType::SetCanvasSize;
  size.columns = Page.width;
  size.rows = Page.height;
  SendToJoint(size);
  Joint.columns = Page.width;
  Joint.rows = Page.height;
}

// The record and the bright backgrounds, when the user changed them (the
// record dialog, undo, a page loaded): the canvas's for the others.
void SendPageRecord() {
  if (!Joint.welcomed) return;
  // Most keys leave the record alone: the same record as last time needs
  // none of its text made again to be compared.
  if (Page.sauce == Joint.recordCompared && Page.brightBackgrounds == Joint.iceColors) return;
  // Remembered even when the canvas's form of the record turns out equal below, so the conversion
  // is not repeated at the next key.
  Joint.recordCompared = Page.sauce;
  CanvasSauce sauce = SauceOfPage(Page);
  if (sauce != Joint.sauce) {
    Message m;
    m.type = MessageType::Sauce;
    m.title = sauce.title;
    m.author = sauce.author;
    m.group = sauce.group;
    m.comments = sauce.comments;
    SendToJoint(m);
    Joint.sauce = std::move(sauce);
  }
  // The colours, the font and the letter spacing are compared one by one with what the joint
  // holds, so a change to one of them sends no message for the others.
  if (Page.brightBackgrounds != Joint.iceColors) {
    Message m;
    m.type = MessageType::IceColors;
    m.value = Page.brightBackgrounds;
    SendToJoint(m);
    Joint.iceColors = Page.brightBackgrounds;
  }
  if (std::string font = FontNameOfPage(Page); font != Joint.fontName) {
    Message m;
    m.type = MessageType::ChangeFont;
    m.fontName = font;
    SendToJoint(m);
    Joint.fontName = std::move(font);
  }
  if (NinePixelsOfPage(Page) != Joint.use9pxFont) {
    Message m;
    m.type = MessageType::Use9pxFont;
    m.value = NinePixelsOfPage(Page);
    SendToJoint(m);
    Joint.use9pxFont = m.value;
  }
}

// What the joint holds of the page's record, as the page holds it: what the
// page could not keep of another's is not sent back changed.
void KeepJointRecord(const PageGrid& page) {
  Joint.sauce = SauceOfPage(page);
  Joint.iceColors = page.brightBackgrounds;
  Joint.fontName = FontNameOfPage(page);
  Joint.use9pxFont = NinePixelsOfPage(page);
}

// A change the user made to a cell: a stroke for the others.
void OnLocalCell(int column, int pageRow, const Cell& cell) {
  // While Joint.remote is set the change comes from the joint itself, and sending it would echo it
  // back.
  if (Joint.remote || !Joint.welcomed) return;
  // The page grew past the canvas: the canvas grows first.
  if (column > Joint.columns || pageRow > Joint.rows) SendPageSize();
  // SendPageSize has just made Joint.columns and Joint.rows equal to the page's; a cell still
  // outside them has no place on the canvas and is not sent.
  if (column > Joint.columns || pageRow > Joint.rows) return;
  Message m;
  m.type = MessageType::Draw;
  // The page counts from 1 and messages from 0: column 1 goes out as x 0.
  m.x = column - 1;
  m.y = pageRow - 1;
  m.block = net::Block{cell.character, cell.fore, cell.back};
  SendToJoint(m);
}

void RemoteCell(int x, int y, const net::Block& b) {
  if (x >= Page.width || y >= Page.height) return;
  // Written straight into the page without opening a step, which is what keeps it out of the
  // user's undo.
  Page.At(x + 1, y + 1) = Cell{b.fg, b.bg, b.code};
  ShowJointCell(x + 1, y + 1);
}

// Another's new canvas size: the page's, with no step of the user's.
void SetRemoteSize(int columns, int rows) {
  std::string reason;
  // A size the page cannot hold leaves the page and the recorded canvas size as they were.
  if (!PageHoldsCanvas(columns, rows, reason)) return JointNotice("the joint's canvas: " + reason);
  Page = ResizedPage(Page, columns, rows);
  // Recorded together with the page's change, or SendPageSize would take the new size for the
  // user's own and send it back.
  Joint.columns = columns;
  Joint.rows = rows;
  Joint.screenStale = true;
}

// The joint's canvas as the page again, after a time away: one step, so
// that undo gives back the page as the user left it (to save, or to send).
void InstallCanvasAgain() {
  // Taken out and reset first, so a canvas the page cannot hold is reported once and not tried
  // again at the next key or wait.
  net::Canvas canvas = std::move(*Joint.pendingCanvas);
  Joint.pendingCanvas.reset();
  PageGrid page;
  std::string reason;
  if (!PutCanvasOnPage(canvas, page, reason)) return JointNotice("back in the joint, but " + reason);
  // Keeps the user's place, pulled back where the new page is too short: with ViewRows + 10 rows
  // viewTop can be at most 11.
  page.viewTop = std::min<uint16_t>(Page.viewTop, static_cast<uint16_t>(page.height - ViewRows + 1));
  page.viewLeft = page.width > ViewColumns ? std::min<uint16_t>(Page.viewLeft, static_cast<uint16_t>(page.width - ViewColumns + 1)) : 1;
  // Just the size and the cells are compared; when they match, the page stays and undo gains no
  // step.
  bool same = page.width == Page.width && page.height == Page.height && page.cells == Page.cells;
  // What the page keeps of the user's record when it stays goes to the joint.
  KeepJointRecord(page);
  // Any cell reported to OnLocalCell during the replacement is then not sent out as a stroke.
  Joint.remote = true;
  if (!same) {
    // Ends whatever step is open, so that the replacement becomes a step of its own and one undo
    // takes back exactly that.
    CloseStep();
    BeginKeyStep(StepKind::Command);
    ReplacePage(std::move(page));
    CloseStep();
  }
  Joint.remote = false;
  // From the canvas just received, so that SendPageSize sees a difference only after the user
  // resizes the page.
  Joint.columns = canvas.columns;
  Joint.rows = canvas.rows;
  SetBrightBackgrounds(Page.brightBackgrounds);
  RepaintJointView();
  JointNotice(same ? "back in the joint" : "back in the joint: its canvas is the page; Alt-U gives back yours");
}

// ---- messages from the joint ---------------------------------------------

std::string NickOf(int id) {
  auto it = Joint.people.find(id);
  // Covers both an id not in the list and a person who is there without a nick.
  return it != Joint.people.end() && it->second.nick ? *it->second.nick : "someone";
}

void TakeWelcome(Message& m) {
  Joint.id = m.id;
  Joint.welcomed = true;
  Joint.everWelcomed = true;
  // A welcome ends the run of failures, so the next loss starts again from the shortest wait.
  Joint.retryWaitMs = FirstRetryMs;
  Joint.status = StatusClock{net::NowMs(), net::UserStatus::Active};
  Joint.people.clear();
  for (const net::User& u : m.users) Joint.people[u.id] = JointPerson{u.nick, u.group, u.status};
  // Written after the list from the message, so our own entry holds our options even if the list
  // has one under the same id.
  Joint.people[m.id] = JointPerson{Joint.options.nick, Joint.options.group, net::UserStatus::Active};
  // The history replaces the chat; adding to it would show old lines twice after a reconnection.
  Joint.chat.clear();
  for (const net::ChatLine& line : m.chatHistory) AddChatLine(line.nick, line.text);
}

void Handle(Message& m) {
  // Until the welcome, a refusal or a Connected message carrying a canvas is acted on and
  // everything else is dropped.
  if (!Joint.welcomed) {
    if (m.type == MessageType::Refused) {
      Joint.refused = true;
      // With no device yet, OpenJoint is still waiting and prints the refusal itself.
      if (Joint.device != nullptr) JointNotice("the joint refused us: wrong password?");
      return;
    }
    if (m.type != MessageType::Connected || !m.doc) return;
    TakeWelcome(m);
    // The canvas is only parked here. OpenJoint takes the first one; later ones wait for
    // InstallCanvasAgain, which runs before a key or while the main loop waits, so the page is not
    // swapped in the middle of a command.
    Joint.pendingCanvas = std::move(m.doc);
    return;
  }
  JointPerson* who = nullptr;
  // Stays null for an id not in the list, so the cases below test it before use.
  if (auto it = Joint.people.find(m.id); it != Joint.people.end()) who = &it->second;
  // Holds for the whole switch and is cleared after it; a case that returned early would leave the
  // user's own strokes unsent.
  Joint.remote = true;
  switch (m.type) {
    case MessageType::Join:
      Joint.people[m.id] = JointPerson{m.nick, m.group, m.status};
      if (m.nick) JointNotice(*m.nick + " has joined");
      break;
    case MessageType::Leave:
      // The notice comes before the erase, because who points into the entry being removed.
      if (who != nullptr && who->nick) JointNotice(*who->nick + " has left");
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
      AddChatLine(*m.nick, m.text);
      if (!Joint.chatOpen) JointNotice(*m.nick + ": " + m.text + "  (Alt-J answers)");
      break;
    case MessageType::Status:
      // Our own status coming back is ignored.
      if (who != nullptr && m.id != Joint.id) {
        who->status = m.status;
        // Indexed by the number of the net::UserStatus value, so the words must stay in that
        // enum's order and grow with it.
        static constexpr const char* Words[] = {"is back", "is idle", "is away", "is watching"};
        if (who->nick) JointNotice(*who->nick + " " + Words[static_cast<int>(m.status)]);
      }
      break;
    case MessageType::Sauce:
      PutSauceOnPage(CanvasSauce{m.title, m.author, m.group, m.comments}, Page);
      // Read back from the page and not copied from the message, so SendPageRecord compares like
      // with like.
      Joint.sauce = SauceOfPage(Page);
      JointNotice(NickOf(m.id) + " set the title: " + m.title);
      break;
    case MessageType::IceColors:
      Page.brightBackgrounds = m.value;
      Joint.iceColors = m.value;
      SetBrightBackgrounds(m.value);
      // The view is drawn again when the main loop waits, not from within the message.
      Joint.screenStale = true;
      break;
    case MessageType::ChangeFont:
      PutFontNameOnPage(m.fontName, Page);
      Joint.fontName = FontNameOfPage(Page);
      Joint.screenStale = true;  // a window draws the page in its font
      JointNotice(NickOf(m.id) + " set the font: " + m.fontName);
      break;
    case MessageType::Use9pxFont:
      PutNinePixelsOnPage(m.value, Page);
      Joint.use9pxFont = NinePixelsOfPage(Page);
      Joint.screenStale = true;
      JointNotice(NickOf(m.id) + " set the letters " + (m.value ? "9" : "8") + " pixels apart");
      break;
    case MessageType::SetCanvasSize:
      SetRemoteSize(m.columns, m.rows);
      JointNotice(NickOf(m.id) + " made the canvas " + std::to_string(m.columns) + "x" + std::to_string(m.rows));
      break;
    default:
      break;  // selections pasted, rotations: nothing this page shows
  }
  Joint.remote = false;
}

void OnFrame(std::string_view text) {
  std::optional<Message> m = net::DecodeMessage(text);
  // A frame that does not decode is dropped, and the connection goes on.
  if (m) Handle(*m);
}

void Hello() {
  Message hello;
  // Connected serves both ways: here it carries our nick and password, and in the answer it is the
  // welcome with the canvas.
  hello.type = MessageType::Connected;
  hello.nick = Joint.options.nick;
  hello.group = Joint.options.group;
  hello.pass = Joint.options.password;
  Joint.client.Send(net::EncodeMessage(hello));
}

void OnClosed(std::string_view why) {
  // A non-empty reason also ends OpenJoint's waiting loop.
  Joint.lost = std::string(why);
  const bool wasIn = Joint.welcomed;
  Joint.welcomed = false;
  Joint.people.clear();
  // No retry is planned before the session has a device, where OpenJoint reports the failure, nor
  // after a refusal, which the same password would meet again.
  if (Joint.device == nullptr || Joint.refused) return;
  if (wasIn) Joint.retryWaitMs = FirstRetryMs;
  Joint.retryAtMs = net::NowMs() + Joint.retryWaitMs;
  JointNotice("the joint is lost (" + Joint.lost + "); the page stays; trying again in " +
         std::to_string(Joint.retryWaitMs / 1000) + " s");
  // Doubled after the present wait has been used for retryAtMs, so failures in a row wait one,
  // two, then four times FirstRetryMs, up to LastRetryMs.
  Joint.retryWaitMs = std::min(Joint.retryWaitMs * 2, LastRetryMs);
}

bool Connect(std::string& problem) {
  return Joint.client.Connect(Joint.options.address, {Hello, OnFrame, OnClosed}, problem);
}

// ---- the device's wait ----------------------------------------------------

void SendCursor(int64_t now) {
  if (!Joint.welcomed) return;
  const int x = EditorState.cursorColumn - 1, y = PageRowOf(EditorState.cursorRow) - 1;
  // A move inside the gap is put off, not lost: sent at 1000 and moved at 1020, the cursor goes
  // out at 1050, when WaitMs has the device wake.
  if ((x == Joint.sentX && y == Joint.sentY) || now - Joint.cursorSentMs < CursorGapMs) return;
  Message m;
  m.type = MessageType::Cursor;
  m.x = x;
  m.y = y;
  SendToJoint(m);
  Joint.sentX = x;
  Joint.sentY = y;
  Joint.cursorSentMs = now;
}

// Joins the connection to the device's wait for input: Descriptors and WaitMs say what to wait for
// and how long, and Service does the work that has come due. Whatever Service does at a certain
// time needs its time in WaitMs too, or it happens late.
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
      // A negative time means nothing is planned and is passed over; due stays -1 if that holds
      // for all of them.
      if (at >= 0 && (due < 0 || at < due)) due = at;
    };
    if (Joint.noticeUntilMs > now) soonest(Joint.noticeUntilMs);
    if (!Joint.welcomed) soonest(Joint.retryAtMs);
    if (Joint.welcomed) soonest(NextStatusAtMs(Joint.status));
    // The same condition as in Service. Without it, a cursor that cannot be sent yet would stay
    // overdue and make the wait 0 again and again.
    if (Joint.welcomed && MainLoopWaiting) {
      const int x = EditorState.cursorColumn - 1, y = PageRowOf(EditorState.cursorRow) - 1;
      if (x != Joint.sentX || y != Joint.sentY) soonest(Joint.cursorSentMs + CursorGapMs);
    }
    const int client = Joint.client.WaitMs();
    // The client gives a span, the others are points in time, so now is added before they are
    // compared.
    if (client >= 0) soonest(now + client);
    if (due < 0) return -1;
    // A time already past becomes 0; a negative result would read as no limit.
    return static_cast<int>(std::max<int64_t>(0, due - now));
  }
  void Service() override {
    Joint.client.Service();
    const int64_t now = net::NowMs();
    if (!Joint.welcomed && !Joint.refused && Joint.retryAtMs >= 0 && now >= Joint.retryAtMs) {
      // Cleared before connecting, so an attempt still under way is not started anew at the next
      // call. A failure plans the next one through OnClosed.
      Joint.retryAtMs = -1;
      std::string problem;
      if (!Connect(problem)) OnClosed(problem);
    }
    TellJointStatus(now);
    // The page and its view are touched only while the main loop waits; until then pendingCanvas
    // and screenStale keep the work.
    if (MainLoopWaiting) {
      // Comes before the stale check because it repaints by itself and so clears the flag.
      if (Joint.pendingCanvas) InstallCanvasAgain();
      if (Joint.screenStale) RepaintJointView();
      KeepJointLabel();
      SendCursor(now);
    }
    RedrawOpenChat();
    // The screen again: strokes, cursors, a notice come or gone.
    ShowScreen();
    Joint.client.Flush();  // what the screen's work queued goes out now
  }
};

JointWatch Watch;

// Runs before the main loop takes a key: sends the page's size and record as the last command left
// them, and does the canvas and view work that waited for that command to end.
void BeforeKey() {
  SendPageSize();
  if (Joint.pendingCanvas) InstallCanvasAgain();
  // After the canvas is installed, so the record is compared with what the joint holds now.
  SendPageRecord();
  if (Joint.screenStale) RepaintJointView();
  KeepJointLabel();
  SendCursor(net::NowMs());
  // What the key sent goes out now, in one write, before the key waits.
  Joint.client.Flush();
}

}  // namespace

bool OpenJoint(const JoinOptions& options, StartPage& start, int& exitCode) {
  Joint.options = options;
  // Set ahead of the first return, so every failure below carries it.
  exitCode = ExitFailure;
  std::string problem;
  if (!Connect(problem)) {
    PrintFault(options.url + ": " + problem);
    return false;
  }
  const int64_t until = net::NowMs() + WelcomeWaitMs;
  // Ends on a welcome, a refusal, a lost connection or the time limit; the checks after the loop
  // tell these apart.
  while (!Joint.welcomed && !Joint.refused && Joint.lost.empty() && net::NowMs() < until) {
    std::vector<pollfd> fds;
    for (const auto& d : Joint.client.Descriptors()) fds.push_back({d.fd, d.events, 0});
    const int wait = Joint.client.WaitMs();
    // No deadline (-1) and long ones both become 100 ms, so the time limit is looked at that often
    // even when nothing arrives.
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
  // Holds a canvas here, because Handle stores it in the same call that sets Joint.welcomed.
  net::Canvas canvas = std::move(*Joint.pendingCanvas);
  Joint.pendingCanvas.reset();
  std::string reason;
  if (!PutCanvasOnPage(canvas, start.page, reason)) {
    PrintFault(options.url + ": " + reason);
    return false;
  }
  Joint.columns = canvas.columns;
  Joint.rows = canvas.rows;
  // The page as it starts counts as what the joint has, so opening it sends no record back.
  KeepJointRecord(start.page);
  std::string name = JointName();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Made to fit a DOS file name: "landscape" becomes LANDSCAP.ANS. A name that has a dot is just
  // cut at 12 characters.
  if (name.find('.') == std::string::npos) name = name.substr(0, 8) + ".ANS";
  start.name = name.substr(0, 12);
  return true;
}

void StartJointSession(ConsoleDevice& device) {
  // The pointer is kept, so the device must outlive the session. Once it is set, OnClosed plans
  // retries instead of leaving the failure to OpenJoint.
  Joint.device = &device;
  WatchingPageCells = OnLocalCell;
  BeforeMainLoopKey = BeforeKey;
  Console.decorate = DecorateJointScreen;
  StatusLineName = JointLabel;
  BindHistoryKey(scan::AltLetter('J'), ChatCommand);
  BindHistoryKey(scan::AltLetter('N'), NicksCommand);
  device.Watch(&Watch);
  JointNotice("in " + JointName() + " as " + Joint.options.nick + ": Alt-J chats, Alt-N shows who is there");
}

}  // namespace tintbox
