#include "terminal/Replies.h"

namespace tintbox {

int CursorStyleOf(std::string_view text) {
  constexpr std::string_view Valid = "1$r", End = " q";
  if (text.size() != Valid.size() + 1 + End.size() || text.substr(0, Valid.size()) != Valid) return -1;
  if (text.substr(Valid.size() + 1) != End) return -1;
  char style = text[Valid.size()];
  return style >= '0' && style <= '6' ? style - '0' : -1;
}

}  // namespace tintbox
