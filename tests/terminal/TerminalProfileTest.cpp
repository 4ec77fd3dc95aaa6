// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal profile: what each kind of terminal has, from its environment,
// and what its answers add.
#include "terminal/TerminalProfile.h"

#include <gtest/gtest.h>

namespace tintbox {
namespace {

TEST(TerminalProfileTest, EachKindOfTerminalGetsItsFeatures) {
  struct Case {
    const char* what;
    TerminalEnvironment environment;
    uint32_t features;
  };
  const uint32_t xterm = Answers | VgaPaletteSet | SelfResize;
  const uint32_t linuxConsole = ConsoleModes | PitchedTones | LiveModifiers;
  const Case cases[] = {
      {"xterm, 16 colours", {"xterm-256color", nullptr, false, true}, xterm},
      {"xterm, 24-bit", {"xterm-256color", "truecolor", false, true}, DirectColour | Answers | SelfResize},
      {"24bit spelled so", {"xterm", "24bit", false, true}, DirectColour | Answers | SelfResize},
      {"another COLORTERM", {"xterm", "yes", false, true}, xterm},
      {"no TERM", {nullptr, nullptr, false, true}, xterm},
      {"kitty by TERM", {"xterm-kitty", "truecolor", false, true},
       DirectColour | Answers | SelfResize | NoTextBlink | DefaultCursorAnswer},
      {"kitty by its window", {"xterm-256color", nullptr, true, true}, xterm | NoTextBlink | DefaultCursorAnswer},
      {"the Linux console", {"linux", nullptr, false, true}, linuxConsole},
      // Its own 16 colours are the VGA's: no 24-bit colour, whatever COLORTERM says.
      {"the Linux console, COLORTERM set", {"linux-16color", "truecolor", false, true}, linuxConsole},
  };
  for (const Case& c : cases) {
    const TerminalProfile profile = ChooseTerminalProfile(c.environment);
    EXPECT_EQ(profile.features, c.features) << c.what;
    const RendererOptions options = profile.Rendering();
    EXPECT_EQ(options.trueColor, profile.Has(DirectColour)) << c.what;
    EXPECT_EQ(options.softwareBlink, profile.Has(NoTextBlink)) << c.what;
    EXPECT_EQ(options.linuxConsole, profile.Has(ConsoleModes)) << c.what;
  }
  EXPECT_FALSE(ChooseTerminalProfile({"xterm", nullptr, false, false}).Rendering().utf8);
}

TEST(TerminalProfileTest, AnAnswerOfDirectColourAddsItOnce) {
  TerminalProfile profile = ChooseTerminalProfile({"xterm-256color", nullptr, false, true});
  StartupAnswers answers;
  EXPECT_FALSE(TakeAnswers(profile, answers));  // nothing has come yet
  answers.directColour = 0;
  EXPECT_FALSE(TakeAnswers(profile, answers));
  EXPECT_FALSE(profile.Has(DirectColour));
  answers.directColour = 1;
  EXPECT_TRUE(TakeAnswers(profile, answers));
  EXPECT_TRUE(profile.Has(DirectColour));
  EXPECT_TRUE(profile.Has(VgaPaletteSet));  // the palette set at start stays set until the end
  EXPECT_FALSE(TakeAnswers(profile, answers));  // known already: no second change
}

}  // namespace
}  // namespace tintbox
