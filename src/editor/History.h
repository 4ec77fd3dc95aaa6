#pragma once
// The history of page changes, for undo and redo. Every write to the Page goes
// through the page operations, which hand each cell they change to the step
// that is open; the key loops open and close the steps, so no command needs to
// know about the history. A step holds the cells it changed, each with its old
// and new value, and where the editing cursor was when it began and ended.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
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
};

struct HistoryStep {
  // The cells a closed step changed, in page order: the runs, and the old and
  // new values of their cells one run after the other.
  std::vector<CellRun> runs;
  std::vector<Cell> before, after;
  uint8_t startColumn = 0, endColumn = 0;
  uint16_t startRow = 0, endRow = 0;
  StepKind kind = StepKind::Command;
  bool replacesFileName = false;  // a load: the file name goes with the page
  std::string oldFileName, newFileName;
};

struct HistoryRecord {
  std::deque<HistoryStep> steps;  // oldest first
  size_t applied = 0;             // steps[0..applied) are done; the rest can be redone
  size_t bytes = 0;               // what the closed steps hold
  HistoryStep open;                     // its cells are in openChanges until it closes
  std::vector<CellChange> openChanges;  // in the order they were made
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
void RecordCellChange(int column, int row, const Cell& before, const Cell& after);

// A load fills the page directly: the page is kept before, and compared after,
// and every cell that differs joins the open step with the file name it replaced.
void KeepPageBeforeLoad();
void RecordLoadedPage();

// Put the Page (and the cursor, and for a load the file name) back as before
// the last done step, or again as after the first undone one. False when
// there is none. They draw nothing.
bool UndoLastStep();
bool RedoNextStep();

// Memory one closed step takes in the history.
size_t StepBytes(const HistoryStep& step);
// How many cells a closed step changed.
inline size_t StepCells(const HistoryStep& step) { return step.before.size(); }

}  // namespace tintbox
