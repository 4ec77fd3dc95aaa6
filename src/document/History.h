// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The history of page changes, for undo and redo. Every change of the Page's
// cells goes through document/PageEdits, which hands each cell it changes,
// or the page it replaces, to the step that is open. The key loops open and
// close the steps, so no command needs to know about the history. A step is
// either runs of cells, with one side of their values, or the page replaced,
// with the other page moved in whole; either way it knows the editing place
// (the cursor's column and page row, the view's top) when it began and
// ended. The history reads and writes nothing but the document: the place is
// handed to it, and handed back by undo and redo.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/Page.h"

namespace tintbox {

// How a key groups with the keys before it: a command key is a step of its
// own; typing keys and draw-mode strokes each join the open run of their kind.
enum class StepKind : uint8_t { Command, Typing, Stroke };

// Where the editing was: the cursor on a page row, and the view's top row.
struct EditPlace {
  uint8_t column = 0;  // of the view
  uint16_t pageRow = 0;
  uint16_t viewTop = 1;
  uint16_t viewLeft = 1;
};

// One change of a cell while its step is open.
struct CellChange {
  Cell before;
  Cell after;
  uint16_t row;  // page row
  uint16_t column;
};

// Changed cells side by side in one row, from a column.
struct CellRun {
  uint16_t row;  // page row
  uint16_t column;
  uint8_t count;
  bool blank;  // the values kept for its cells are all blank cells, and take no room
};

// A cell's own 24-bit colours on one side of a step (none: the cell had none).
struct KeptRgb {
  uint32_t key;  // RgbKey
  CellRgb rgb;
};

// Equal cells one after the other in a kept page's cells, row after row.
struct CellRepeat {
  uint32_t count;
  Cell cell;
};

// The page a step replaced, or that replaced it once the step is undone.
// While it waits in the history its cells take the least room they can: none
// for a blank page, their repeats for a page of few (a sparse tall page
// takes a few of them a row), or the cells themselves.
struct KeptPage {
  PageGrid page;
  bool blank = false;  // a page of blank cells only: its cells take no room
  std::vector<CellRepeat> repeats;  // or, when not empty, the cells as repeats
  // A load: the file name goes with the page.
  bool hasName = false;
  std::string name;
};

// The page's record and bright-backgrounds mode, for a step that changed
// them without replacing the page.
struct KeptRecord {
  std::optional<SauceRecord> sauce;
  bool brightBackgrounds = false;
  PagePalette palette = VgaPalette;
};

struct HistoryStep {
  // The cells a closed step changed, as runs in page order, and one side of
  // their values, run after run: while the step is done the values before it,
  // once it is undone the values after it. The other side is always what the
  // page holds, so undo and redo swap the two.
  std::vector<CellRun> runs;
  std::vector<Cell> cells;
  // The cells whose own colours the step changed, in page order, with one
  // side of those colours, swapped in the same way.
  std::vector<KeptRgb> rgb;
  // Or, for a step that replaced the page, the other page, swapped with the
  // Page by undo and redo in the same way.
  std::unique_ptr<KeptPage> kept;
  // And the other record, swapped in the same way.
  std::unique_ptr<KeptRecord> record;
  EditPlace start, end;
  uint16_t startHeight = MinPageHeight, endHeight = MinPageHeight;
  StepKind kind = StepKind::Command;
};

struct HistoryRecord {
  std::deque<HistoryStep> steps;  // oldest first
  size_t applied = 0;             // steps[0..applied) are done; the rest can be redone
  size_t bytes = 0;               // what the closed steps hold
  HistoryStep open;                     // where and how it began, and the page it replaced
  std::vector<CellChange> openChanges;  // its changes of cells, in the order they were made
  std::vector<KeptRgb> openRgb;         // own colours its changes took away, in the order taken
  bool isOpen = false;
  size_t compactedChanges = 0;  // the size of openChanges when it was last merged
};

extern HistoryRecord History;

// The most the closed steps may hold; beyond it the oldest steps go.
constexpr size_t HistoryByteLimit = 16'000'000;

// Continues the open run when it is of this kind (and not a command);
// otherwise closes the open step, ending at the place, and opens one from it.
void BeginStep(StepKind kind, const EditPlace& place);
// Closes the open step, ending at the place. A step that changed nothing is
// dropped and leaves the steps that can be redone alone; any other drops them.
void CloseOpenStep(const EditPlace& place);
// Whether the open step is a command's (which closes when its key is done).
bool CommandStepOpen();
// Forgets every step.
void ClearHistory();

// Whether a change of the Page now goes into a step.
inline bool HistoryRecording() { return History.isOpen; }
// For each cell whose value changes.
void RecordCellChange(int column, int row, const Cell& before, const Cell& after);
// A cell's own colours are about to change: the open step keeps them as
// they were.
void RecordCellRgbChange(int column, int row, const CellRgb& before);
// The Page is about to be replaced: the open step keeps it as it was when
// the step began, with the file name it had when nameBefore is given.
// Changes after it in the same step need no record of their own.
void RecordPageReplaced(PageGrid&& old, const std::string* nameBefore);
// A command is about to read a page that will replace the Page: the oldest
// steps go now as far as the Page, kept by the replacement, will need room,
// so that a full history, the Page and the page being read are never all
// held at once.
void MakeRoomForReplacedPage();
// The Page's record, bright-backgrounds mode or palette is about to change:
// the open step keeps them as they were when it began.
void RecordPageRecordChange();

// Put the Page (its cells, its height, its view, its bright backgrounds and
// file record) back as before the last done step, or again as after the
// first undone one, and hand back the editing place of that moment and,
// when the step replaced the page with a file's, the file name. False when
// there is none.
bool UndoStep(EditPlace& place, std::string& fileName);
bool RedoStep(EditPlace& place, std::string& fileName);

// Memory one closed step takes in the history.
size_t StepBytes(const HistoryStep& step);
// How many cells a closed step changed (all of a replaced page's).
size_t StepCells(const HistoryStep& step);

}  // namespace tintbox
