// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The VGA's clock as the text screen sees it: 70 frames a second at 720x400.
// The cursor changes every 8 frames and blinking characters every 16, both
// counted from the same frame counter; nothing in video memory changes.
#include <cstdint>

namespace tintbox {

// 28.322 MHz dot clock, 900 dots by 449 lines: 70.086 frames a second.
constexpr int64_t VgaFrameNs = 14268185;
constexpr int64_t CursorBlinkFrames = 8;
constexpr int64_t CharacterBlinkFrames = 16;

struct BlinkPhase {
  bool characters = true;  // blinking characters show their foreground
  bool cursor = true;      // the cursor is drawn
};

constexpr int64_t FrameAt(int64_t ns) { return ns < 0 ? 0 : ns / VgaFrameNs; }
constexpr int64_t FrameStartNs(int64_t frame) { return frame * VgaFrameNs; }

constexpr BlinkPhase PhaseOfFrame(int64_t frame) {
  return BlinkPhase{(frame / CharacterBlinkFrames) % 2 == 0, (frame / CursorBlinkFrames) % 2 == 0};
}

// The first frame after frame at which what shows can change: the cursor's
// next turn when it is shown, the characters' when any blink; -1 when nothing
// on the screen blinks.
constexpr int64_t NextChangeFrame(int64_t frame, bool cursorShown, bool charactersBlink) {
  int64_t period = cursorShown ? CursorBlinkFrames : charactersBlink ? CharacterBlinkFrames : 0;
  return period == 0 ? -1 : (frame / period + 1) * period;
}

}  // namespace tintbox
