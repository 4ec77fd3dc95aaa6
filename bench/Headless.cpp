#include "Headless.h"

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/MainLoop.h"
#include "editor/Page.h"
#include "editor/Random.h"
#include "editor/StatusLine.h"
#include "ui/Program.h"

namespace tintbox::bench {

void StartHeadless(testing::ScriptedDevice& device) {
  device.recordFrames = false;
  StartConsole(device);
  SetBreakChecking(false);
  EditorState = EditorStateRecord{};
  ResetEditorState();
  ClearPage();
  PageSnapshot = Page;
  RandomSeed = 0;
  BindAllKeys();
  RefreshStatus('A');
  device.tones.clear();
  device.typematic.clear();
  device.now = 0;
}

unsigned RunKeys(testing::ScriptedDevice& device, const testing::Keys& keys, const std::function<void()>& procedure) {
  unsigned before = device.waits;
  device.Push(keys);
  try {
    procedure();
  } catch (const testing::OutOfKeys&) {
  }
  return device.waits - before;
}

unsigned RunMainLoop(testing::ScriptedDevice& device, const testing::Keys& keys) {
  return RunKeys(device, keys, [] { MainLoop(); });
}

}  // namespace tintbox::bench
