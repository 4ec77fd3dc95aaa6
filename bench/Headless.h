#pragma once
// A headless editing session on the scripted device: no rendering, no real
// time, no frame copies. Used by the key-cost cases.
#include <functional>

#include "support/ScriptedDevice.h"

namespace tintbox::bench {

// A fresh console, Page, EditorState, key table and random seed, with the
// editing screen drawn as after start-up.
void StartHeadless(testing::ScriptedDevice& device);
// Puts a picture on the page and the screen: block and line characters in
// many colours over about half the cells, blanks between them.
void DrawPicture();
// The same picture on every row of a page of the given height (the view
// where it is).
void FillTallPicture(int height);
// Runs the procedure with the keys queued until they run out; the number of
// keys it took.
unsigned RunKeys(testing::ScriptedDevice& device, const testing::Keys& keys, const std::function<void()>& procedure);
// The same, through the main loop.
unsigned RunMainLoop(testing::ScriptedDevice& device, const testing::Keys& keys);

}  // namespace tintbox::bench
