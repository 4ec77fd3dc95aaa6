// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A headless editing session on the scripted device: no rendering, no real
// time, no frame copies. Used by the key-cost cases.
#include <functional>
#include <string>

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
// And on every row and column of a page of the given width and height.
void FillWidePicture(int width, int height);
// Runs the procedure with the keys queued until they run out; the number of
// keys it took.
unsigned RunKeys(testing::ScriptedDevice& device, const testing::Keys& keys, const std::function<void()>& procedure);
// The same, through the main loop.
unsigned RunMainLoop(testing::ScriptedDevice& device, const testing::Keys& keys);
// Wall time of the keys through the main loop of a fresh session, in ms, the
// median of the runs; `prepare` runs before each, outside the time.
double TimeKeys(const testing::Keys& keys, int runs, const std::function<void()>& prepare);
// The CPU time this process has used so far, in ms.
double CpuMs();

// 10,000 characters typed in insert mode, line after line from the top left;
// each full line is followed by Home and Down (PgUp at the bottom).
testing::Keys TypingScript();
// Marks the whole page from the top left: the keys up to the block command line.
testing::Keys MarkWholePage();

// Saving and loading go through the file dialog to real files, in a
// directory of their own; the cost of the file system is part of the figure.
// The current directory while it lives; path is empty when it could not be made.
struct ScratchDirectory {
  std::string path;
  std::string previous;
  ScratchDirectory();
  ~ScratchDirectory();
};

}  // namespace tintbox::bench
