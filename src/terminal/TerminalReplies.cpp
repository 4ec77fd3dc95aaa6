// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/TerminalReplies.h"

#include <vector>

namespace tintbox {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The fields of an SGR reply, with ':' and ';' both taken as separators.
std::vector<std::string_view> SgrFields(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';' || text[i] == ':') {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

bool AnswersDirectColour(std::string_view text) {
  // "1$r" marks a valid request; the parameters end with the final 'm'.
  if (!StartsWith(text, "1$r") || text.size() < 4 || text.back() != 'm') return false;
  std::vector<std::string_view> p = SgrFields(text.substr(3, text.size() - 4));
  for (size_t i = 0; i + 4 < p.size(); ++i) {
    if (p[i] != "48" || p[i + 1] != "2") continue;
    // The colour, or (in the colon form) a colour space, empty or not, and then the colour.
    if (p[i + 2] == "1" && p[i + 3] == "2" && p[i + 4] == "3") return true;
    if (i + 5 < p.size() && p[i + 3] == "1" && p[i + 4] == "2" && p[i + 5] == "3") return true;
  }
  return false;
}

bool AnswersRgbCapability(std::string_view text) {
  constexpr std::string_view Known = "1+r524742";  // "RGB" in hexadecimal
  return StartsWith(text, Known) && (text.size() == Known.size() || text[Known.size()] == '=');
}

int DirectColourOf(std::string_view text) {
  // "1$r" or "0$r" answers DECRQSS, "1+r" or "0+r" XTGETTCAP; the cursor-style
  // answer ends in 'q'.
  if (text.size() <= 3 || (text.substr(1, 2) != "$r" && text.substr(1, 2) != "+r") || text.back() == 'q') return -1;
  return AnswersDirectColour(text) || AnswersRgbCapability(text) ? 1 : 0;
}

bool IsDeviceAttributesAnswer(std::string_view text) {
  return StartsWith(text, "?") && text.size() > 1 && text.back() == 'c';
}

int CursorStyleOf(std::string_view text) {
  constexpr std::string_view Valid = "1$r", End = " q";
  if (text.size() != Valid.size() + 1 + End.size() || !StartsWith(text, Valid)) return -1;
  if (text.substr(Valid.size() + 1) != End) return -1;
  char style = text[Valid.size()];
  return style >= '0' && style <= '6' ? style - '0' : -1;
}

void AwaitStartupAnswers(KeyDecoder& decoder, StartupAnswers& answers) {
  decoder.AwaitReply(
      ReplyKind::Dcs, "",
      [](std::string_view text, void* to) {
        auto& got = *static_cast<StartupAnswers*>(to);
        if (int style = CursorStyleOf(text); style >= 0) got.cursorStyle = style;
        if (int colour = DirectColourOf(text); colour >= 0 && got.directColour < 1) got.directColour = colour;
      },
      &answers);
  decoder.AwaitReply(
      ReplyKind::Csi, "?",
      [](std::string_view text, void* to) {
        if (IsDeviceAttributesAnswer(text)) static_cast<StartupAnswers*>(to)->attributes = true;
      },
      &answers);
}

int CursorStyleToRestore(int answer, bool kitty) {
  if (answer < 0) return 0;
  if (kitty && answer == 1) return 0;
  return answer;
}

}  // namespace tintbox
