#include "terminal/TerminalReplies.h"

#include <vector>

namespace tintbox {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// SGR parameters, with ':' and ';' both taken as separators.
std::vector<std::string_view> Parameters(std::string_view text) {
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
  std::vector<std::string_view> p = Parameters(text.substr(3, text.size() - 4));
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

bool IsDeviceAttributesAnswer(std::string_view sequence) {
  return StartsWith(sequence, "\x1b[?") && sequence.size() > 3 && sequence.back() == 'c';
}

int CursorStyleToRestore(int answer, bool kitty) {
  if (answer < 0) return 0;
  if (kitty && answer == 1) return 0;
  return answer;
}

}  // namespace tintbox
