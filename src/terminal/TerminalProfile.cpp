// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/TerminalProfile.h"

#include <langinfo.h>

#include <cstdlib>
#include <cstring>

namespace tintbox {

namespace {

bool Is(const char* text, const char* value) { return text != nullptr && std::strcmp(text, value) == 0; }
bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool AnyTerminal(const TerminalEnvironment&) { return true; }
bool SaysDirectColour(const TerminalEnvironment& e) { return Is(e.colorTerm, "truecolor") || Is(e.colorTerm, "24bit"); }
bool IsKitty(const TerminalEnvironment& e) { return Is(e.term, "xterm-kitty") || e.kittyWindow; }
bool IsLinuxConsole(const TerminalEnvironment& e) { return StartsWith(e.term, "linux"); }

struct TerminalKind {
  const char* name;
  bool (*matches)(const TerminalEnvironment&);
  uint32_t adds;
  uint32_t drops;
};

// Later rows win over earlier ones.
constexpr TerminalKind Kinds[] = {
    // Where 24-bit colour is not known, the 16 colours are set to the VGA's
    // (a terminal that takes no palette changes ignores them), and the
    // terminal is asked whether it takes 24-bit colour after all.
    {"any terminal", AnyTerminal, Answers | VgaPaletteSet | SelfResize, 0},
    {"24-bit colour in COLORTERM", SaysDirectColour, DirectColour, VgaPaletteSet},
    // kitty does not blink text; the device blinks it while it waits for a key.
    {"kitty", IsKitty, NoTextBlink | DefaultCursorAnswer, 0},
    // The Linux console's own 16 colours already are the VGA palette; it
    // answers none of the queries and has modes and tones of its own.
    {"the Linux console", IsLinuxConsole, ConsoleModes | PitchedTones | LiveModifiers,
     Answers | VgaPaletteSet | SelfResize | DirectColour},
};

}  // namespace

RendererOptions TerminalProfile::Rendering() const {
  RendererOptions options;
  options.trueColor = Has(DirectColour);
  options.utf8 = utf8;
  options.softwareBlink = Has(NoTextBlink);
  options.linuxConsole = Has(ConsoleModes);
  return options;
}

TerminalEnvironment CurrentEnvironment() {
  TerminalEnvironment e;
  e.term = std::getenv("TERM");
  e.colorTerm = std::getenv("COLORTERM");
  e.kittyWindow = std::getenv("KITTY_WINDOW_ID") != nullptr;
  const char* codeset = nl_langinfo(CODESET);
  e.utf8 = Is(codeset, "UTF-8") || Is(codeset, "utf8");
  return e;
}

TerminalProfile ChooseTerminalProfile(const TerminalEnvironment& environment) {
  TerminalProfile profile;
  profile.utf8 = environment.utf8;
  for (const TerminalKind& kind : Kinds) {
    if (!kind.matches(environment)) continue;
    profile.features = (profile.features | kind.adds) & ~kind.drops;
  }
  return profile;
}

bool TakeAnswers(TerminalProfile& profile, const StartupAnswers& answers) {
  if (answers.directColour != 1 || profile.Has(DirectColour)) return false;
  profile.features |= DirectColour;
  return true;
}

}  // namespace tintbox
