// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/ScriptedDevice.h"

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/EditSteps.h"
#include "editor/PageView.h"
#include "editor/Random.h"
#include "ui/Program.h"

namespace tintbox::testing {

Keys::Keys(std::initializer_list<Keys> parts) {
  for (const Keys& part : parts) keys.insert(keys.end(), part.keys.begin(), part.keys.end());
}

Keys Text(std::string_view text) {
  Keys k;
  for (char c : text) k.keys.push_back(Key{static_cast<uint8_t>(c), 0});
  return k;
}

Keys Pasted(std::string_view text) {
  Keys k;
  for (char c : text) {
    Key key = c == '\n' ? Key{0, scan::PastedLineBreak, KeyPasted} : Key{static_cast<uint8_t>(c), 0, KeyPasted};
    if (k.keys.empty()) key.flags |= KeyPasteStart;
    k.keys.push_back(key);
  }
  return k;
}

void ScriptedDevice::Push(const Keys& keys) { queue_.insert(queue_.end(), keys.keys.begin(), keys.keys.end()); }

void ScriptedDevice::Show(const ScreenImage& screen) {
  shown = screen;
  ++shows;
}

Key ScriptedDevice::WaitKey() {
  // Thrown before `waits` goes up, so the count covers only keys really handed out.
  if (queue_.empty()) throw OutOfKeys{};
  Key key = queue_.front();
  queue_.pop_front();
  ++waits;
  return key;
}

void ScriptedDevice::Sleep(unsigned ms) {
  // The frame gets the time at which the delay began: Sleep(50) at 100 records time 100 and leaves
  // now at 150.
  if (recordFrames) frames.push_back(Frame{now, ms, shown});
  now += ms;
}

void ScriptedDevice::ToneOn(unsigned hz) {
  // A new tone ends the one still sounding, which is logged first: 440 Hz at 0, then 880 Hz at
  // 100, logs 440 Hz for 100 ms.
  if (toneHz_ != 0) ToneOff();
  toneHz_ = static_cast<int>(hz);
  toneStart_ = now;
}

void ScriptedDevice::ToneOff() {
  if (toneHz_ == 0) return;
  tones.push_back(Tone{toneStart_, static_cast<unsigned>(toneHz_), static_cast<unsigned>(now - toneStart_)});
  toneHz_ = 0;
}

void ScriptedDevice::SetTypematic(uint8_t rate) { typematic.push_back(rate); }

void ScriptedDevice::End(int code) { throw ProgramEnded{code}; }

void StartFreshProgram(ScriptedDevice& device) {
  StartConsole(device);
  SetBreakChecking(false);
  EditorState = EditorStateRecord{};
  ResetEditorState();
  ClearPage();
  ClearHistory();
  // Taken after ClearPage, so that the snapshot equals the cleared page.
  PageSnapshot = Page;
  RandomSeed = 0;
  BindAllKeys();
  // Emptied last, so that nothing the steps above may have recorded reaches the test. Queued keys
  // and the counters stay; a test that needs those fresh too replaces the device.
  device.frames.clear();
  device.tones.clear();
  device.typematic.clear();
  device.now = 0;
}

}  // namespace tintbox::testing
