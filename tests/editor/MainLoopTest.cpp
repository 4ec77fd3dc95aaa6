#include "console/KeyCodes.h"
#include "editor/StatusLine.h"
#include "support/EditorTest.h"

namespace tintbox::testing {
namespace {

class MainLoopTest : public EditorTest {};

TEST_F(MainLoopTest, TypedTextLandsAtTheCursorInTheCurrentColours) {
  StartEditing();
  Run(Keys{Text("Hi")});
  EXPECT_EQ(Page(40, 12).character, 'H');
  EXPECT_EQ(Page(41, 12).character, 'i');
  EXPECT_EQ(ScreenText(40, 12, 2), "Hi");
  EXPECT_EQ(ScreenAttr(40, 12), Attr(7, 0));
  EXPECT_EQ(EditorState.cursorColumn, 42);
  EXPECT_EQ(ScreenText(3, 25, 7), "(42,12)");
}

TEST_F(MainLoopTest, StartOfEditingShowsTheWholeStatusLine) {
  RefreshStatus('A');
  EXPECT_EQ(ScreenText(3, 25, 7), "(40,12)");
  EXPECT_EQ(ScreenText(15, 25, 15), " CURRENT COLOR ");
  EXPECT_EQ(ScreenText(34, 25, 12), "NEW_FILE.000");
  EXPECT_EQ(ScreenChar(50, 25), 0xDA);
  EXPECT_EQ(ScreenChar(78, 25), 0xC2);
  ASSERT_EQ(device.frames.size(), 1u);
  EXPECT_EQ(device.frames[0].ms, 75u);
  EXPECT_EQ(FrameText(device.frames[0].screen, 65, 1, 11), " INSERT ON ");
  EXPECT_EQ(ScreenText(65, 1, 11), std::string(11, ' '));
}

}  // namespace
}  // namespace tintbox::testing
