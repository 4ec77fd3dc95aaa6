#include "terminal/TerminalReplies.h"

namespace tintbox {

int CursorStyleToRestore(int answer, bool kitty) {
  if (answer < 0) return 0;
  if (kitty && answer == 1) return 0;
  return answer;
}

}  // namespace tintbox
