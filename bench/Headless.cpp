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
  StartFreshProgram(device);
  RefreshStatus('A');
  device.tones.clear();
  device.now = 0;
}

namespace {

// The picture's cell for a page row: any row has one, so tall pages get it too.
void PutPictureCell(int column, int row) {
  bool used = (row * 7 + column * 3) % 11 < 6;
  uint8_t ch = used ? static_cast<uint8_t>(0xB0 + (row + column) % 48) : 0x20;
  uint8_t fore = used ? static_cast<uint8_t>((column / 10 + row) % 16) : 7;
  uint8_t back = used ? static_cast<uint8_t>(row / 6 % 8) : 0;
  SetPageCell(static_cast<uint8_t>(column), static_cast<uint16_t>(row), fore, back, ch);
}

}  // namespace

void DrawPicture() {
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column) PutPictureCell(column, PageRowOf(row));
  RepaintCells(1, 1, 80, 24, 'N');
  RefreshStatus('O');
}

void FillTallPicture(int height) {
  SetPageHeight(Page, height);
  for (int row = 1; row <= Page.height; ++row)
    for (int column = 1; column <= 80; ++column) PutPictureCell(column, row);
  RepaintCells(1, 1, 80, 24, 'N');
  RefreshStatus('O');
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
