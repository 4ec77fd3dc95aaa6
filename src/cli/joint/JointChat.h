// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The joint's chat: the lines so far in a window, and a line to send.
#include <cstdint>
#include <string>

namespace tintbox {

// A line of the chat (UTF-8), kept to show; the oldest go past a limit.
void AddChatLine(const std::string& nick, const std::string& text);
// The chat window, on its key: the lines, and Enter sends the line typed.
void ChatCommand(uint8_t key);
// Draws the open chat again, when lines came while it is open.
void RedrawOpenChat();

}  // namespace tintbox
