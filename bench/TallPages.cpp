// SPDX-License-Identifier: GPL-2.0-or-later
// Tall pages: loading and saving a 9,999-row heart-code file through the
// file commands, and one-row scrolls of the view rendered for a terminal.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Figures.h"
#include "Headless.h"
#include "RenderedKeys.h"
#include "console/KeyCodes.h"
#include "editor/PageView.h"
#include "files/ScreenFiles.h"
#include "formats/ScreenFormats.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr const char* Section = "tall page";
constexpr double FileGoalMs = 50.0;
constexpr double ScrollCpuGoalMs = 0.2;
constexpr double ScrollBytesGoal = 200.0;
constexpr int Runs = 7;
constexpr int Scrolls = 1000;

void MeasureFiles() {
  ScratchDirectory scratch;
  if (scratch.path.empty()) {
    AddMissing(Section, "load a 9,999-row file", GoalKind::AtMost, 0, FileGoalMs, "ms", "no scratch directory");
    AddMissing(Section, "save a 9,999-row file", GoalKind::AtMost, 0, FileGoalMs, "ms", "no scratch directory");
    return;
  }
  ScriptedDevice device;
  StartHeadless(device);
  FillTallPicture(MaxPageHeight);
  const std::string bytes = HeartScreenBytes(Page);
  const bool written = WriteHeartScreen("TALL.HTC") == FileFault::None;
  const std::string size = std::to_string(bytes.size() / 1024) + " kB of heart code";

  double load = TimeKeys(Keys{Alt('L'), Text("TALL.HTC"), Enter}, Runs, [] {});
  const bool loaded = Page.height == MaxPageHeight && HeartScreenBytes(Page) == bytes;
  // The picture has colours that no pair has: heart code asks before it saves.
  double save = TimeKeys(Keys{Alt('S'), Text("SAVED.HTC"), Enter, Ch('H'), Ch('Y')}, Runs, [] {
    FillTallPicture(MaxPageHeight);
    std::filesystem::remove("SAVED.HTC");
  });
  std::error_code error;
  const bool saved = std::filesystem::file_size("SAVED.HTC", error) == bytes.size();
  if (!written || !loaded)
    AddMissing(Section, "load a 9,999-row file", GoalKind::AtMost, 0, FileGoalMs, "ms", "the file did not load whole");
  else
    AddAtMost(Section, "load a 9,999-row file", load, "ms", FileGoalMs, size + ", Alt-L to the page on screen; median of 7");
  if (!saved)
    AddMissing(Section, "save a 9,999-row file", GoalKind::AtMost, 0, FileGoalMs, "ms", "the file was not saved");
  else
    AddAtMost(Section, "save a 9,999-row file", save, "ms", FileGoalMs, size + ", Alt-S to the file replaced; median of 7");
}

// A piece of the density artists' pages have: each row a line of about 60
// characters, letters and shading, in four runs of colour, different on
// every row.
void FillTextArt(int height) {
  SetPageHeight(Page, height);
  static constexpr uint8_t shades[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF};
  for (int row = 1; row <= height; ++row) {
    const int length = 50 + row * 7 % 25;
    for (int column = 1; column <= length; ++column) {
      const int run = column * 4 / length;
      const bool shade = (row + run) % 2 == 0;
      uint8_t ch = shade ? shades[(row + column) % 6] : static_cast<uint8_t>('a' + (row * 3 + column) % 26);
      if (!shade && (row + column) % 9 == 0) ch = ' ';
      SetPageCell(static_cast<uint8_t>(column), static_cast<uint16_t>(row), static_cast<uint8_t>(9 + (row + run) % 7),
                  0, ch);
    }
  }
}

struct ScrollFigures : RenderedFigures {
  bool moved = false;
};

// Ctrl-Down Scrolls / 2 times, then Ctrl-Up as often, from page row 5,000.
ScrollFigures MeasureScrolls(bool trueColor, const std::function<void()>& fill) {
  ScrollFigures figures;
  static_cast<RenderedFigures&>(figures) = MeasureRenderedKeys({.trueColor = trueColor,
                                          .fill = [&] {
                                            fill();
                                            SetViewTop(5000);
                                          },
                                          .there = Ext(scan::CtrlDown),
                                          .back = Ext(scan::CtrlUp),
                                          .count = Scrolls});
  figures.moved = Page.viewTop == 5000 && Page.height == MaxPageHeight;
  return figures;
}

void MeasureScroll() {
  // The text art in the program's ordinary 16 colours (24-bit colour only when
  // the terminal says it has it), in 24-bit colour, and the dense picture.
  ScrollFigures art = MeasureScrolls(false, [] { FillTextArt(MaxPageHeight); });
  ScrollFigures art24 = MeasureScrolls(true, [] { FillTextArt(MaxPageHeight); });
  ScrollFigures dense = MeasureScrolls(true, [] { FillTallPicture(MaxPageHeight); });
  if (!art.moved || !art24.moved || !dense.moved) {
    AddMissing(Section, "one-row scroll, CPU", GoalKind::AtMost, 0, ScrollCpuGoalMs, "ms", "the view did not move");
    AddMissing(Section, "one-row scroll, bytes to the terminal", GoalKind::AtMost, 0, ScrollBytesGoal, "bytes",
               "the view did not move");
    return;
  }
  char note[200];
  std::snprintf(note, sizeof note, "the key, the view repainted, the frame rendered; worst of text art and the dense "
                "picture, 16 and 24-bit colour");
  AddAtMost(Section, "one-row scroll, CPU", std::max({art.cpuMs, art24.cpuMs, dense.cpuMs}), "ms", ScrollCpuGoalMs, note);
  std::snprintf(note, sizeof note, "text art, 16 colours, Ctrl-Down/Up at page row 5,000; largest %zu bytes",
                art.largest);
  AddAtMost(Section, "one-row scroll, bytes to the terminal", art.bytes, "bytes", ScrollBytesGoal, note);
  auto record = [&](const char* name, const ScrollFigures& figures, const char* what) {
    Figure f;
    f.section = Section;
    f.name = name;
    f.value = figures.bytes;
    f.unit = "bytes";
    std::snprintf(note, sizeof note, "%s; largest %zu bytes", what, figures.largest);
    f.note = note;
    AddFigure(f);
  };
  record("one-row scroll, 24-bit colour, bytes", art24, "text art: each colour change is about 19 bytes");
  record("one-row scroll of the dense picture, bytes", dense,
         "24-bit colour, every row full of shading in many colours: the incoming row alone costs most");
}

}  // namespace

void MeasureTallPages() {
  MeasureFiles();
  MeasureScroll();
}

const MeasureGroup RegisterTallPages(50, "tall", MeasureTallPages);

}  // namespace tintbox::bench
