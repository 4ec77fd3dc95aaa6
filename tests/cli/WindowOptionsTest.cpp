// SPDX-License-Identifier: GPL-2.0-or-later
// The window's options on the command line.
#include <gtest/gtest.h>

#include <vector>

#include "cli/CommandLine.h"

namespace tintbox {
namespace {

TEST(WindowOptionsTest, WindowOptionsChooseTheWindowAndGoWithAFile) {
  struct Case {
    std::vector<const char*> args;
    CommandAction action;
    bool window, fullScreen, keepAspect;
  } cases[] = {
      {{"tintbox"}, CommandAction::Edit, false, false, false},
      {{"tintbox", "--window"}, CommandAction::Edit, true, false, false},
      {{"tintbox", "--window", "CAT.HTC"}, CommandAction::EditFile, true, false, false},
      {{"tintbox", "CAT.HTC", "--aspect"}, CommandAction::EditFile, true, false, true},
      {{"tintbox", "--full-screen", "--aspect"}, CommandAction::Edit, true, true, true},
      {{"tintbox", "--", "--window"}, CommandAction::EditFile, false, false, false},  // a file of that name
      {{"tintbox", "convert", "A.HTC", "A.PNG", "--window"}, CommandAction::Fault, false, false, false},
  };
  for (const Case& c : cases) {
    Command command = ParseCommandLine(static_cast<int>(c.args.size()), c.args.data());
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(command.action, c.action) << command.fault;
    if (command.action == CommandAction::Fault) continue;
    EXPECT_EQ(command.window, c.window);
    EXPECT_EQ(command.fullScreen, c.fullScreen);
    EXPECT_EQ(command.keepAspect, c.keepAspect);
  }
}

TEST(WindowOptionsTest, NoMouseComesFromTheOptionOrTheVariable) {
  struct Case {
    std::vector<const char*> args;
    const char* variable;  // TINTBOX_NO_MOUSE, or null when unset
    bool mouse;
  } cases[] = {
      {{"tintbox"}, nullptr, true},
      {{"tintbox", "--no-mouse"}, nullptr, false},
      {{"tintbox", "--window", "--no-mouse", "CAT.HTC"}, nullptr, false},
      {{"tintbox"}, "1", false},
      {{"tintbox"}, "yes", false},
      {{"tintbox"}, "0", true},
      {{"tintbox"}, "", true},
      {{"tintbox", "--no-mouse"}, "0", false},
  };
  for (const Case& c : cases) {
    Command command = ParseCommandLine(static_cast<int>(c.args.size()), c.args.data());
    ASSERT_NE(command.action, CommandAction::Fault) << command.fault;
    EXPECT_EQ(MouseWanted(command, c.variable), c.mouse) << c.args.back() << ", variable " << (c.variable ? c.variable : "unset");
  }
}

}  // namespace
}  // namespace tintbox
