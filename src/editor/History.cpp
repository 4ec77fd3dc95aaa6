#include "editor/History.h"

#include <algorithm>
#include <array>

#include "editor/EditorState.h"

namespace tintbox {

HistoryRecord History;

namespace {

auto& H = History;

// The Page's cells by page row, and the blank cell each place holds.
Cell& PageCell(int column, int row) { return Page.At(column, row); }
Cell BlankAt(int column, int row) { return BlankCell(column, row); }

// Where in the open step the last change of a cell is, by a hash of its place.
// Typing in insert mode pushes the rest of the row along at every key, so a
// run changes the same cells again and again: the slot finds the change to
// update instead of adding one. Two places may share a slot; then both get
// changes of their own, and closing the step merges them.
constexpr size_t SlotCount = 4096;  // a power of two: rows 32 apart share slots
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

// Adds a cell, given in page order, to a step's runs with the value kept for it.
void AppendCell(HistoryStep& step, int column, int row, const Cell& value) {
  CellRun* run = step.runs.empty() ? nullptr : &step.runs.back();
  if (!run || run->row != row || run->column + run->count != column) {
    step.runs.push_back(CellRun{static_cast<uint16_t>(row), static_cast<uint8_t>(column), 0, true});
    run = &step.runs.back();
  }
  const bool blank = value == BlankAt(column, row);
  if (run->blank && !blank) {
    // The run's cells so far were blank: now they take room after all.
    for (int c = run->column; c < column; ++c) step.cells.push_back(BlankAt(c, row));
    run->blank = false;
  }
  if (!run->blank) step.cells.push_back(value);
  ++run->count;
}

// Whether a change at this place can go straight into the open step's runs.
bool FollowsOpenRuns(int column, int row) {
  if (!H.walking || !H.openChanges.empty()) return false;
  if (H.open.runs.empty()) return true;
  const CellRun& last = H.open.runs.back();
  return row > last.row || (row == last.row && column >= last.column + last.count);
}

// The open step's runs as changes, before the changes made after them; the
// value after is what the page holds now.
void RunsToChanges(const HistoryStep& step, std::vector<CellChange>& changes) {
  std::vector<CellChange> walked;
  walked.reserve(StepCells(step));
  const Cell* kept = step.cells.data();
  for (const CellRun& run : step.runs)
    for (int c = run.column; c < run.column + run.count; ++c) {
      const Cell before = run.blank ? BlankAt(c, run.row) : *kept++;
      walked.push_back(CellChange{before, PageCell(c, run.row), run.row, static_cast<uint8_t>(c)});
    }
  changes.insert(changes.begin(), walked.begin(), walked.end());
}

void DropRedoSteps() {
  while (H.steps.size() > H.applied) {
    H.bytes -= StepBytes(H.steps.back());
    H.steps.pop_back();
  }
}

// The oldest done steps go first; when only steps to redo are left, the last
// of those go, so the ones that stay can still be redone in order.
void DropStepsOverLimit() {
  while (H.bytes > HistoryByteLimit && !H.steps.empty()) {
    if (H.applied > 0) {
      H.bytes -= StepBytes(H.steps.front());
      H.steps.pop_front();
      --H.applied;
    } else {
      H.bytes -= StepBytes(H.steps.back());
      H.steps.pop_back();
    }
  }
}

// The cursor on a page row, the view from a top row; the cursor stays on the screen.
void ShowPlace(uint8_t column, uint16_t pageRow, uint16_t viewTop) {
  SetViewTop(viewTop);
  EditorState.cursorColumn = column;
  EditorState.cursorRow = static_cast<uint8_t>(std::clamp(pageRow - Page.viewTop + 1, 1, ViewRows));
}

bool RunIsBlank(const CellRun& run) {
  for (int c = run.column; c < run.column + run.count; ++c)
    if (PageCell(c, run.row) != BlankAt(c, run.row)) return false;
  return true;
}

// Writes the values the step keeps into the page and keeps what the page held
// there instead.
void SwapCells(HistoryStep& step) {
  std::vector<CellRun> runs = step.runs;
  size_t room = 0;
  for (CellRun& run : runs) {
    run.blank = RunIsBlank(run);
    if (!run.blank) room += run.count;
  }
  std::vector<Cell> cells;
  cells.reserve(room);
  const Cell* kept = step.cells.data();
  for (size_t i = 0; i < runs.size(); ++i) {
    const CellRun& run = step.runs[i];
    for (int c = run.column; c < run.column + run.count; ++c) {
      Cell& place = PageCell(c, run.row);
      if (!runs[i].blank) cells.push_back(place);
      place = run.blank ? BlankAt(c, run.row) : *kept++;
    }
  }
  H.bytes -= StepBytes(step);
  step.runs.swap(runs);
  step.cells.swap(cells);
  H.bytes += StepBytes(step);
}

// The page is first tall enough for every cell of the step; a step that
// changed the height gets its height back.
void ApplyStep(HistoryStep& step, bool undo) {
  int needed = std::max<int>({Page.height, step.startHeight, step.endHeight});
  if (!step.runs.empty()) needed = std::max<int>(needed, step.runs.back().row);
  if (needed > Page.height) SetPageHeight(Page, needed);
  SwapCells(step);
  if (step.startHeight != step.endHeight) SetPageHeight(Page, undo ? step.startHeight : step.endHeight);
  if (step.replacesFileName) EditorState.fileName = undo ? step.oldFileName : step.newFileName;
  if (step.replacesPageRecord) {
    Page.brightBackgrounds = undo ? step.oldBrightBackgrounds : step.newBrightBackgrounds;
    Page.sauce = undo ? step.oldSauce : step.newSauce;
  }
  if (undo) {
    ShowPlace(step.startColumn, step.startRow, step.startViewTop);
  } else {
    ShowPlace(step.endColumn, step.endRow, step.endViewTop);
  }
}

}  // namespace

size_t StepBytes(const HistoryStep& step) {
  // File names have at most 12 characters and live inside the step itself;
  // a file's record is longer.
  return sizeof(HistoryStep) + step.runs.capacity() * sizeof(CellRun) + step.cells.capacity() * sizeof(Cell) +
         step.oldSauce.capacity() + step.newSauce.capacity();
}

size_t StepCells(const HistoryStep& step) {
  size_t cells = 0;
  for (const CellRun& run : step.runs) cells += run.count;
  return cells;
}

void BeginKeyStep(StepKind kind) {
  if (H.isOpen && kind != StepKind::Command && H.open.kind == kind) return;
  CloseStep();
  HistoryStep& s = H.open;
  H.openChanges.clear();  // it keeps its room from one step to the next
  s.runs.clear();
  s.cells.clear();
  s.kind = kind;
  s.startColumn = EditorState.cursorColumn;
  s.startRow = static_cast<uint16_t>(PageRowOf(EditorState.cursorRow));
  s.startViewTop = Page.viewTop;
  s.startHeight = Page.height;
  s.replacesFileName = false;
  s.oldBrightBackgrounds = Page.brightBackgrounds;
  s.oldSauce = Page.sauce;
  H.compactedChanges = 0;
  H.isOpen = true;
}

void EndKeyStep() {
  if (H.isOpen && H.open.kind == StepKind::Command) CloseStep();
}

void CloseStep() {
  H.paused = false;
  H.walking = false;
  if (!H.isOpen) return;
  H.isOpen = false;
  HistoryStep& s = H.open;
  HistoryStep step;
  if (H.openChanges.empty()) {
    step.runs.swap(s.runs);
    step.cells.swap(s.cells);
    step.cells.shrink_to_fit();
  } else {
    if (!s.runs.empty()) RunsToChanges(s, H.openChanges);
    MergeChanges(H.openChanges);
    step.runs.reserve(H.openChanges.size());
    for (const CellChange& change : H.openChanges) AppendCell(step, change.column, change.row, change.before);
    step.runs.shrink_to_fit();
    step.cells.shrink_to_fit();
    if (H.openChanges.capacity() > OpenStepRoom) std::vector<CellChange>().swap(H.openChanges);
  }
  const bool renames = s.replacesFileName && s.oldFileName != s.newFileName;
  const bool replacesRecord = s.oldBrightBackgrounds != Page.brightBackgrounds || s.oldSauce != Page.sauce;
  if (step.runs.empty() && !renames && !replacesRecord) return;

  step.kind = s.kind;
  step.startColumn = s.startColumn;
  step.startRow = s.startRow;
  step.startViewTop = s.startViewTop;
  step.startHeight = s.startHeight;
  step.endColumn = EditorState.cursorColumn;
  step.endRow = static_cast<uint16_t>(PageRowOf(EditorState.cursorRow));
  step.endViewTop = Page.viewTop;
  step.endHeight = Page.height;
  step.replacesFileName = s.replacesFileName;
  step.oldFileName = s.oldFileName;
  step.newFileName = s.newFileName;
  if (replacesRecord) {
    step.replacesPageRecord = true;
    step.oldBrightBackgrounds = s.oldBrightBackgrounds;
    step.newBrightBackgrounds = Page.brightBackgrounds;
    step.oldSauce = s.oldSauce;
    step.newSauce = Page.sauce;
  }

  DropRedoSteps();
  H.bytes += StepBytes(step);
  H.steps.push_back(std::move(step));
  H.applied = H.steps.size();
  DropStepsOverLimit();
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
  H.walking = false;
}

void RecordCellChange(int column, int row, const Cell& before, const Cell& after) {
  if (!HistoryRecording()) return;
  if (FollowsOpenRuns(column, row)) {
    AppendCell(H.open, column, row, before);
    return;
  }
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

void BeginPageWalk() { H.walking = true; }
void EndPageWalk() { H.walking = false; }

void KeepPageBeforeLoad() {
  pageBeforeLoad = Page;
  nameBeforeLoad = EditorState.fileName;
  H.paused = true;
}

void RecordLoadedPage() {
  H.paused = false;
  if (H.isOpen) {
    // Rows past a page's height are blank.
    const PageGrid& old = pageBeforeLoad;
    const int rows = std::max(old.height, Page.height);
    BeginPageWalk();
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= PageColumns; ++c) {
        const Cell before = r <= old.height ? old.At(c, r) : BlankCell(c, r);
        const Cell after = r <= Page.height ? Page.At(c, r) : BlankCell(c, r);
        if (before != after) RecordCellChange(c, r, before, after);
      }
    EndPageWalk();
  }
  pageBeforeLoad = PageGrid{};  // a tall page's copy is not kept
  RecordFileNameChange(nameBeforeLoad);
}

void RecordFileNameChange(std::string_view oldName) {
  if (!H.isOpen) return;
  HistoryStep& s = H.open;
  if (!s.replacesFileName) s.oldFileName = std::string(oldName);
  s.replacesFileName = true;
  s.newFileName = EditorState.fileName;
}

bool UndoLastStep() {
  CloseStep();
  if (H.applied == 0) return false;
  ApplyStep(H.steps[--H.applied], true);
  DropStepsOverLimit();
  return true;
}

bool RedoNextStep() {
  CloseStep();
  if (H.applied == H.steps.size()) return false;
  ApplyStep(H.steps[H.applied++], false);
  DropStepsOverLimit();
  return true;
}

}  // namespace tintbox
