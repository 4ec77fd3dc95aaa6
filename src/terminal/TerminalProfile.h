// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the terminal can do, chosen once at start from the environment and
// brought up to date by the terminal's answers. One table says what each kind
// of terminal has or lacks; the device asks the profile, never the
// terminal's name.
#include <cstdint>

#include "terminal/Renderer.h"
#include "terminal/TerminalReplies.h"

namespace tintbox {

enum TerminalFeature : uint32_t {
  DirectColour = 1u << 0,       // 24-bit SGR colours
  NoTextBlink = 1u << 1,        // the terminal does not blink text: the device blanks the cells itself
  ConsoleModes = 1u << 2,       // the Linux console's own modes: no alternate screen, its cursor shapes
  PitchedTones = 1u << 3,       // a bell of any pitch and length (ESC [10;hz] ESC [11;ms])
  LiveModifiers = 1u << 4,      // the modifier keys held can be read (the Linux console's ioctl)
  Answers = 1u << 5,            // answers the start-up queries (cursor style, direct colour)
  VgaPaletteSet = 1u << 6,      // its 16 colours are set to the VGA's while the editor runs
  SelfResize = 1u << 7,         // can resize itself when asked (CSI 8 ; rows ; columns t)
  DefaultCursorAnswer = 1u << 8,  // answers 1 (blinking block) for the cursor style no program set
};

// What the profile is chosen from.
struct TerminalEnvironment {
  const char* term = nullptr;       // TERM
  const char* colorTerm = nullptr;  // COLORTERM
  bool kittyWindow = false;         // KITTY_WINDOW_ID is set
  bool utf8 = true;                 // the locale's character set is UTF-8
};

struct TerminalProfile {
  uint32_t features = 0;
  bool utf8 = true;

  bool Has(TerminalFeature feature) const { return (features & feature) != 0; }
  // How frames are written for this terminal.
  RendererOptions Rendering() const;
};

// The environment of this process.
TerminalEnvironment CurrentEnvironment();
// The profile for the environment: every kind in the table that matches adds
// and takes away its features, in the table's order.
TerminalProfile ChooseTerminalProfile(const TerminalEnvironment& environment);
// What the answers add: true when the profile changed (a late answer that
// the terminal takes 24-bit colour).
bool TakeAnswers(TerminalProfile& profile, const StartupAnswers& answers);

}  // namespace tintbox
