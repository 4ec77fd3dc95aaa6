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

}  // namespace
}  // namespace tintbox
