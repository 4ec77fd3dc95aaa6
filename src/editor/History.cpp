#include "editor/History.h"

#include <algorithm>
#include <array>

#include "editor/EditorState.h"

namespace tintbox {

HistoryRecord History;

namespace {

auto& H = History;

// Where in the open step the last change of a cell is, by a hash of its place.
// Typing in insert mode pushes the rest of the row along at every key, so a
// run changes the same cells again and again: the slot finds the change to
// update instead of adding one. Two places may share a slot; then both get
// changes of their own, and closing the step merges them.
constexpr size_t SlotCount = 4096;  // a power of two; rows 1..25 of 81 columns never share
std::array<uint32_t, SlotCount> lastChangeSlot{};

size_t SlotOf(int column, int row) {
  return (static_cast<size_t>(row) * 128 + static_cast<size_t>(column)) & (SlotCount - 1);
}

// The open step keeps the room of an ordinary step, not that of a whole page.
constexpr size_t OpenStepRoom = 4096;

// The page as it was before a load began writing it.
PageGrid pageBeforeLoad;
std::string nameBeforeLoad;

bool InPageOrder(const CellChange& a, const CellChange& b) {
  return a.row != b.row ? a.row < b.row : a.column < b.column;
}

// One change per cell: its value before the first change and after the last.
// A cell that ended as it began is no change.
void MergeChanges(std::vector<CellChange>& changes) {
  std::stable_sort(changes.begin(), changes.end(), InPageOrder);
  size_t kept = 0;
  for (size_t i = 0; i < changes.size();) {
    size_t last = i;
    while (last + 1 < changes.size() && !InPageOrder(changes[last], changes[last + 1])) ++last;
    CellChange merged = changes[i];
    merged.after = changes[last].after;
    if (merged.before != merged.after) changes[kept++] = merged;
    i = last + 1;
  }
  changes.resize(kept);
}

// The merged changes as runs of neighbouring cells, each with exactly the room it needs.
void StoreRuns(const std::vector<CellChange>& changes, HistoryStep& step) {
  size_t runCount = 0;
  for (size_t i = 0; i < changes.size(); ++i)
    if (i == 0 || changes[i].row != changes[i - 1].row || changes[i].column != changes[i - 1].column + 1) ++runCount;
  step.runs.reserve(runCount);
  step.before.reserve(changes.size());
  step.after.reserve(changes.size());
  for (const CellChange& change : changes) {
    CellRun* run = step.runs.empty() ? nullptr : &step.runs.back();
    if (run && run->row == change.row && run->column + run->count == change.column) {
      ++run->count;
    } else {
      step.runs.push_back(CellRun{change.row, change.column, 1});
    }
    step.before.push_back(change.before);
    step.after.push_back(change.after);
  }
}

void DropRedoSteps() {
  while (H.steps.size() > H.applied) {
    H.bytes -= StepBytes(H.steps.back());
    H.steps.pop_back();
  }
}

void DropOldestSteps() {
  while (H.bytes > HistoryByteLimit && !H.steps.empty()) {
    H.bytes -= StepBytes(H.steps.front());
    H.steps.pop_front();
    --H.applied;
  }
}

void PlaceCursor(uint8_t column, uint16_t row) {
  EditorState.cursorColumn = column;
  EditorState.cursorRow = static_cast<uint8_t>(row);
}

// Writes one side of a step's cells back into the page.
void WriteCells(const HistoryStep& step, const std::vector<Cell>& cells) {
  const Cell* next = cells.data();
  for (const CellRun& run : step.runs)
    for (int c = run.column; c < run.column + run.count; ++c) Page(c, run.row) = *next++;
}

void ApplyStep(const HistoryStep& step, bool undo) {
  WriteCells(step, undo ? step.before : step.after);
  if (step.replacesFileName) EditorState.fileName = undo ? step.oldFileName : step.newFileName;
  if (undo) {
    PlaceCursor(step.startColumn, step.startRow);
  } else {
    PlaceCursor(step.endColumn, step.endRow);
  }
}

}  // namespace

size_t StepBytes(const HistoryStep& step) {
  // File names have at most 12 characters and live inside the step itself.
  return sizeof(HistoryStep) + step.runs.capacity() * sizeof(CellRun) +
         (step.before.capacity() + step.after.capacity()) * sizeof(Cell);
}

void BeginKeyStep(StepKind kind) {
  if (H.isOpen && kind != StepKind::Command && H.open.kind == kind) return;
  CloseStep();
  HistoryStep& s = H.open;
  H.openChanges.clear();  // it keeps its room from one step to the next
  s.kind = kind;
  s.startColumn = EditorState.cursorColumn;
  s.startRow = EditorState.cursorRow;
  s.replacesFileName = false;
  H.compactedChanges = 0;
  H.isOpen = true;
}

void EndKeyStep() {
  if (H.isOpen && H.open.kind == StepKind::Command) CloseStep();
}

void CloseStep() {
  H.paused = false;
  if (!H.isOpen) return;
  H.isOpen = false;
  HistoryStep& s = H.open;
  MergeChanges(H.openChanges);
  bool renames = s.replacesFileName && s.oldFileName != s.newFileName;
  if (H.openChanges.empty() && !renames) return;

  HistoryStep step;
  StoreRuns(H.openChanges, step);
  if (H.openChanges.capacity() > OpenStepRoom) std::vector<CellChange>().swap(H.openChanges);
  step.kind = s.kind;
  step.startColumn = s.startColumn;
  step.startRow = s.startRow;
  step.endColumn = EditorState.cursorColumn;
  step.endRow = EditorState.cursorRow;
  step.replacesFileName = s.replacesFileName;
  step.oldFileName = s.oldFileName;
  step.newFileName = s.newFileName;

  DropRedoSteps();
  H.bytes += StepBytes(step);
  H.steps.push_back(std::move(step));
  H.applied = H.steps.size();
  DropOldestSteps();
}

void ClearHistory() {
  H.steps.clear();
  H.applied = 0;
  H.bytes = 0;
  H.open = HistoryStep{};
  H.openChanges.clear();
  H.isOpen = false;
  H.compactedChanges = 0;
  H.paused = false;
}

void RecordCellChange(int column, int row, const Cell& before, const Cell& after) {
  if (!HistoryRecording()) return;
  auto& changes = H.openChanges;
  // The change a slot names is the last one of its place in the open step:
  // every new change of a place takes the place's slot, and after a merge
  // each place has one change only.
  uint32_t& slot = lastChangeSlot[SlotOf(column, row)];
  if (slot < changes.size() && changes[slot].column == column && changes[slot].row == row) {
    changes[slot].after = after;
    return;
  }
  slot = static_cast<uint32_t>(changes.size());
  changes.push_back(CellChange{before, after, static_cast<uint16_t>(row), static_cast<uint8_t>(column)});
  // Places that share slots get a change at every write; merged as the step
  // grows, it holds at most about twice the cells it has touched.
  if (changes.size() >= 2 * H.compactedChanges + 1024) {
    MergeChanges(changes);
    H.compactedChanges = changes.size();
  }
}

void KeepPageBeforeLoad() {
  pageBeforeLoad = Page;
  nameBeforeLoad = EditorState.fileName;
  H.paused = true;
}

void RecordLoadedPage() {
  H.paused = false;
  if (!H.isOpen) return;
  for (int c = 1; c <= PageColumns; ++c)
    for (int r = 1; r <= PageRows; ++r)
      if (pageBeforeLoad(c, r) != Page(c, r)) RecordCellChange(c, r, pageBeforeLoad(c, r), Page(c, r));
  HistoryStep& s = H.open;
  if (!s.replacesFileName) s.oldFileName = nameBeforeLoad;
  s.replacesFileName = true;
  s.newFileName = EditorState.fileName;
}

bool UndoLastStep() {
  CloseStep();
  if (H.applied == 0) return false;
  ApplyStep(H.steps[--H.applied], true);
  return true;
}

bool RedoNextStep() {
  CloseStep();
  if (H.applied == H.steps.size()) return false;
  ApplyStep(H.steps[H.applied++], false);
  return true;
}

}  // namespace tintbox
