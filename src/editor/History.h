#pragma once
// The history of page changes, for undo and redo. Every write to the Page goes
// through the page operations, which hand each cell they change to the step
// that is open; the key loops open and close the steps, so no command needs to
// know about the history. A step holds the cells it changed with one side of
// their values, and where the editing cursor was when it began and ended.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "editor/Page.h"

namespace tintbox {

// How a key groups with the keys before it: a command key is a step of its
// own; typing keys and draw-mode strokes each join the open run of their kind.
enum class StepKind : uint8_t { Command, Typing, Stroke };

// One change of a cell while its step is open.
struct CellChange {
  Cell before;
  Cell after;
  uint16_t row;  // page row
  uint8_t column;
};

// Changed cells side by side in one row, from a column.
struct CellRun {
  uint16_t row;  // page row
  uint8_t column;
  uint8_t count;
  bool blank;  // the values kept for its cells are all blank cells, and take no room
};

struct HistoryStep {
  // The cells a closed step changed, as runs in page order, and one side of
  // their values, run after run: while the step is done the values before it,
  // once it is undone the values after it. The other side is always what the
  // page holds, so undo and redo swap the two.
  std::vector<CellRun> runs;
  std::vector<Cell> cells;
  // The editing cursor (its page row), the view's top row and the page's
  // height when the step began and when it ended.
  uint8_t startColumn = 0, endColumn = 0;
  uint16_t startRow = 0, endRow = 0;
  uint16_t startViewTop = 1, endViewTop = 1;
  uint16_t startHeight = MinPageHeight, endHeight = MinPageHeight;
  StepKind kind = StepKind::Command;
  bool replacesFileName = false;  // a load: the file name goes with the page
  std::string oldFileName, newFileName;
  // A load or a clear: the page's bright-backgrounds flag and the record of
  // the file it came from go with its cells.
  bool replacesPageRecord = false;
  bool oldBrightBackgrounds = false, newBrightBackgrounds = false;
  std::string oldSauce, newSauce;
};

struct HistoryRecord {
  std::deque<HistoryStep> steps;  // oldest first
  size_t applied = 0;             // steps[0..applied) are done; the rest can be redone
  size_t bytes = 0;               // what the closed steps hold
  HistoryStep open;                     // its runs hold cells recorded in page order, if any
  std::vector<CellChange> openChanges;  // the other changes, in the order they were made
  bool walking = false;                 // an operation is going over the page in page order
  bool isOpen = false;
  size_t compactedChanges = 0;  // the size of openChanges when it was last merged
  bool paused = false;          // a loader is writing the page directly
};

extern HistoryRecord History;

// The most the closed steps may hold; beyond it the oldest steps go.
constexpr size_t HistoryByteLimit = 16'000'000;

// Before a key runs: continues the open run when the key is of its kind,
// otherwise closes the open step and opens one for this key.
void BeginKeyStep(StepKind kind);
// After a key has run: a command's step is closed; a run stays open.
void EndKeyStep();
// Closes the open step. A step that changed nothing is dropped and leaves
// the steps that can be redone alone; any other drops them.
void CloseStep();
// Forgets every step.
void ClearHistory();

// Whether a change of the Page now goes into a step.
inline bool HistoryRecording() { return History.isOpen && !History.paused; }
// The page operations call this for each cell whose value they change.
// Between the two walk calls the changes come in page order (row by row,
// columns left to right) and go straight into runs while the step has no
// others; a clear or a load of a tall page then needs no room per change.
void RecordCellChange(int column, int row, const Cell& before, const Cell& after);
void BeginPageWalk();
void EndPageWalk();

// A load fills the page directly: the page is kept before, and compared after,
// and every cell that differs joins the open step with the file name it replaced.
void KeepPageBeforeLoad();
void RecordLoadedPage();
// The file name changed from oldName to EditorState's: the open step gives it
// back on undo (a load, a cleared page).
void RecordFileNameChange(std::string_view oldName);

// Put the Page (its cells, its height, the view, the cursor, its bright
// backgrounds and file record, and for a load the file name) back as before
// the last done step, or again as after the first undone one. False when
// there is none. They draw nothing.
bool UndoLastStep();
bool RedoNextStep();

// Memory one closed step takes in the history.
size_t StepBytes(const HistoryStep& step);
// How many cells a closed step changed.
size_t StepCells(const HistoryStep& step);

}  // namespace tintbox
