// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/joint/JointChat.h"

#include <string_view>

#include "cli/joint/JointCanvas.h"
#include "cli/joint/JointRecord.h"
#include "console/Console.h"
#include "console/TextWindows.h"
#include "editor/EditorState.h"

namespace tintbox {

namespace {

constexpr size_t ChatLinesKept = 200;
constexpr size_t ChatLineLimit = 200;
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

void SendChatLine() {
  if (!Joint.welcomed) {
    Joint.chat.push_back("(not sent: the joint is not there)");
    return;
  }
  if (ChatInput.empty()) return;
  net::Message m;
  m.type = net::MessageType::Chat;
  m.nick = Joint.options.nick;
  m.group = Joint.options.group;
  m.text = Cp437ToUtf8(ChatInput);
  SendToJoint(m);
  AddChatLine(Joint.options.nick, m.text);
  ChatInput.clear();
}

}  // namespace

void AddChatLine(const std::string& nick, const std::string& text) {
  Joint.chat.push_back(Utf8ToCp437(nick + ": " + text));
  if (Joint.chat.size() > ChatLinesKept) Joint.chat.pop_front();
}

void ChatCommand(uint8_t) {
  PopUp popUp;
  OpenPopUp(popUp, ChatLeft, ChatTop, ChatRight, ChatBottom);
  FrameWindow(" Chat in " + Utf8ToCp437(JointName()) + " ", SingleFrame, ChatAttr, ChatAttr);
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
      SendChatLine();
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

void RedrawOpenChat() {
  if (Joint.chatOpen) DrawChat();
}

}  // namespace tintbox
