// SPDX-License-Identifier: GPL-2.0-or-later
#include "document/History.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "console/DeviceEnding.h"

namespace tintbox {

HistoryRecord History;

namespace {

auto& H = History;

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
  // A run holds at most 255 cells: a row of a wide page takes several.
  if (!run || run->row != row || run->column + run->count != column || run->count == UINT8_MAX) {
    step.runs.push_back(CellRun{static_cast<uint16_t>(row), static_cast<uint16_t>(column), 0, true});
    run = &step.runs.back();
  }
  const bool blank = IsBlankCell(value);
  if (run->blank && !blank) {
    // The run's cells so far were blank: now they take room after all.
    step.cells.insert(step.cells.end(), static_cast<size_t>(column - run->column), BlankCell);
    run->blank = false;
  }
  if (!run->blank) step.cells.push_back(value);
  ++run->count;
}

void UndoOpenChanges(PageGrid& page) {
  for (auto change = H.openChanges.rbegin(); change != H.openChanges.rend(); ++change)
    page.At(change->column, change->row) = change->before;
  for (auto kept = H.openRgb.rbegin(); kept != H.openRgb.rend(); ++kept)
    SetCellRgb(page, RgbKeyColumn(kept->key), RgbKeyRow(kept->key), kept->rgb);
  H.openRgb.clear();
  const Cell* kept = H.open.cells.data();
  for (const CellRun& run : H.open.runs)
    for (int c = run.column; c < run.column + run.count; ++c) page.At(c, run.row) = run.blank ? BlankCell : *kept++;
  H.open.runs.clear();
  H.open.cells.clear();
  H.openChanges.clear();
}

void DropRedoSteps() {
  while (H.steps.size() > H.applied) {
    H.bytes -= StepBytes(H.steps.back());
    H.steps.pop_back();
  }
}

// The oldest done steps go first; when only steps to redo are left, the last
// of those go, so the ones that stay can still be redone in order.
void DropStepsOverLimit(size_t coming = 0) {
  while (H.bytes + coming > HistoryByteLimit && !H.steps.empty()) {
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

size_t CellsOf(const PageGrid& page) { return static_cast<size_t>(page.height + 1) * static_cast<size_t>(page.Stride()); }

// The repeats of equal cells a page's cells make, when they take less room
// than the cells; 0 when they would not (counted only so far).
size_t FewerRepeats(const std::vector<Cell>& cells) {
  const size_t most = cells.size() * sizeof(Cell) / sizeof(CellRepeat);
  size_t repeats = cells.empty() ? 0 : 1;
  for (size_t i = 1; i < cells.size() && repeats < most; ++i)
    if (cells[i] != cells[i - 1]) ++repeats;
  return repeats < most ? repeats : 0;
}

// The room a page's cells take kept: none when they are blank, their
// repeats when those take less room than the cells.
size_t KeptCellBytes(const PageGrid& page) {
  if (IsBlankPage(page)) return 0;
  const size_t repeats = FewerRepeats(page.cells);
  return repeats > 0 ? repeats * sizeof(CellRepeat) : CellsOf(page) * sizeof(Cell);
}

// A kept page takes the room of its rows only, and none when they are blank.
void Pack(KeptPage& kept) {
  std::vector<Cell>& cells = kept.page.cells;
  kept.blank = IsBlankPage(kept.page);
  if (kept.blank) return std::vector<Cell>().swap(cells);
  const size_t repeats = FewerRepeats(cells);
  if (repeats == 0) return cells.shrink_to_fit();
  kept.repeats.reserve(repeats);
  for (const Cell& cell : cells) {
    if (!kept.repeats.empty() && kept.repeats.back().cell == cell) ++kept.repeats.back().count;
    else kept.repeats.push_back(CellRepeat{1, cell});
  }
  std::vector<Cell>().swap(cells);
}

void Unpack(KeptPage& kept) {
  std::vector<Cell>& cells = kept.page.cells;
  if (kept.blank) cells.assign(CellsOf(kept.page), BlankCell);
  if (!kept.repeats.empty()) {
    cells.reserve(CellsOf(kept.page));
    for (const CellRepeat& repeat : kept.repeats) cells.insert(cells.end(), repeat.count, repeat.cell);
    std::vector<CellRepeat>().swap(kept.repeats);
  }
  kept.blank = false;
}

// A clear of a blank page changes nothing.
bool ReplacedNothing(const KeptPage& kept) {
  const PageGrid& old = kept.page;
  return !kept.hasName && kept.blank && old.height == Page.height && old.width == Page.width &&
         old.brightBackgrounds == Page.brightBackgrounds && old.sauce == Page.sauce && old.palette == Page.palette &&
         old.font == Page.font && IsBlankPage(Page);
}

bool RunIsBlank(const CellRun& run) {
  for (int c = run.column; c < run.column + run.count; ++c)
    if (!IsBlankCell(Page.At(c, run.row))) return false;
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
      Cell& place = Page.At(c, run.row);
      if (!runs[i].blank) cells.push_back(place);
      place = run.blank ? BlankCell : *kept++;
      NotePageCell(c, run.row, place);
    }
  }
  step.runs.swap(runs);
  step.cells.swap(cells);
}

CellRgb PageRgbAt(uint32_t key) { return OwnColorsOf(Page, RgbKeyColumn(key), RgbKeyRow(key)); }

void SwapRgb(HistoryStep& step) {
  for (KeptRgb& kept : step.rgb) {
    const CellRgb now = PageRgbAt(kept.key);
    SetCellRgb(Page, RgbKeyColumn(kept.key), RgbKeyRow(kept.key), kept.rgb);
    kept.rgb = now;
  }
}

// The own colours each cell had before the step's first change of them, for
// the cells where they differ from the page's now.
std::vector<KeptRgb> ClosedRgb() {
  std::vector<KeptRgb>& taken = H.openRgb;
  std::stable_sort(taken.begin(), taken.end(), [](const KeptRgb& a, const KeptRgb& b) { return a.key < b.key; });
  std::vector<KeptRgb> kept;
  for (size_t i = 0; i < taken.size(); ++i)
    if ((i == 0 || taken[i].key != taken[i - 1].key) && !(taken[i].rgb == PageRgbAt(taken[i].key)))
      kept.push_back(taken[i]);
  taken.clear();
  return kept;
}

void SwapPage(KeptPage& kept, std::string& fileName) {
  Unpack(kept);
  {
    SignalsHeld held;  // the rescue never sees the Page half swapped
    std::swap(Page, kept.page);
  }
  NotePageReplaced(kept.page);
  Pack(kept);
  if (kept.hasName) std::swap(fileName, kept.name);
}

// For runs of cells the page is first tall enough for every cell of the
// step; a step that changed the height gets its height back.
void ApplyStep(HistoryStep& step, bool undo, std::string& fileName) {
  H.bytes -= StepBytes(step);
  if (step.record) {
    std::swap(Page.sauce, step.record->sauce);
    std::swap(Page.brightBackgrounds, step.record->brightBackgrounds);
    std::swap(Page.palette, step.record->palette);
  }
  if (step.kept) {
    SwapPage(*step.kept, fileName);
  } else {
    int needed = std::max<int>({Page.height, step.startHeight, step.endHeight});
    if (!step.runs.empty()) needed = std::max<int>(needed, step.runs.back().row);
    if (needed > Page.height) SetPageHeight(Page, needed);
    SwapCells(step);
    SwapRgb(step);
    if (step.startHeight != step.endHeight) SetPageHeight(Page, undo ? step.startHeight : step.endHeight);
  }
  H.bytes += StepBytes(step);
}

}  // namespace

size_t StepBytes(const HistoryStep& step) {
  size_t bytes = sizeof(HistoryStep) + step.runs.capacity() * sizeof(CellRun) + step.cells.capacity() * sizeof(Cell) +
                 step.rgb.capacity() * sizeof(KeptRgb);
  if (step.record) {
    bytes += sizeof(KeptRecord);
    if (step.record->sauce)
      for (const std::string& comment : step.record->sauce->comments) bytes += sizeof comment + comment.capacity();
  }
  if (step.kept) {
    // File names have at most 12 characters and live inside the string itself.
    bytes += sizeof(KeptPage) + step.kept->page.cells.capacity() * sizeof(Cell) +
             step.kept->repeats.capacity() * sizeof(CellRepeat);
    if (step.kept->page.sauce)
      for (const std::string& comment : step.kept->page.sauce->comments) bytes += sizeof comment + comment.capacity();
  }
  return bytes;
}

size_t StepCells(const HistoryStep& step) {
  if (step.kept) {
    const PageGrid& page = step.kept->page;
    return static_cast<size_t>(std::max(page.height, Page.height)) * page.width;
  }
  size_t cells = 0;
  for (const CellRun& run : step.runs) cells += run.count;
  return cells;
}

void BeginStep(StepKind kind, const EditPlace& place) {
  if (H.isOpen && kind != StepKind::Command && H.open.kind == kind) return;
  CloseOpenStep(place);
  HistoryStep& s = H.open;
  H.openChanges.clear();  // it keeps its room from one step to the next
  H.openRgb.clear();
  s.kept.reset();
  s.record.reset();
  s.kind = kind;
  s.start = place;
  s.startHeight = Page.height;
  H.compactedChanges = 0;
  H.isOpen = true;
}

bool CommandStepOpen() { return H.isOpen && H.open.kind == StepKind::Command; }

void CloseOpenStep(const EditPlace& place) {
  if (!H.isOpen) return;
  H.isOpen = false;
  HistoryStep& s = H.open;
  // A step that recorded nothing (a cursor key's) leaves nothing.
  if (!s.kept && !s.record && H.openChanges.empty() && H.openRgb.empty()) return;
  HistoryStep step;
  if (s.record && !s.kept &&
      (s.record->sauce != Page.sauce || s.record->brightBackgrounds != Page.brightBackgrounds ||
       s.record->palette != Page.palette))
    step.record = std::move(s.record);
  s.record.reset();
  if (s.kept) {
    Pack(*s.kept);
    if (ReplacedNothing(*s.kept)) {
      s.kept.reset();
      if (!step.record) return;
    } else {
      step.kept = std::move(s.kept);
    }
  } else {
    MergeChanges(H.openChanges);
    step.runs.reserve(H.openChanges.size());
    for (const CellChange& change : H.openChanges) AppendCell(step, change.column, change.row, change.before);
    step.runs.shrink_to_fit();
    step.cells.shrink_to_fit();
    step.rgb = ClosedRgb();
    if (H.openChanges.capacity() > OpenStepRoom) std::vector<CellChange>().swap(H.openChanges);
  }
  H.openRgb.clear();
  if (!step.kept && !step.record && step.runs.empty() && step.rgb.empty()) return;

  step.kind = s.kind;
  step.start = s.start;
  step.startHeight = s.startHeight;
  step.end = place;
  step.endHeight = Page.height;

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
  H.openRgb.clear();
  H.isOpen = false;
  H.compactedChanges = 0;
}

void RecordPageRecordChange() {
  if (!HistoryRecording() || H.open.kept || H.open.record) return;
  H.open.record = std::make_unique<KeptRecord>(KeptRecord{Page.sauce, Page.brightBackgrounds, Page.palette});
}

void RecordCellChange(int column, int row, const Cell& before, const Cell& after) {
  if (!HistoryRecording() || H.open.kept) return;  // undoing a replaced page undoes what followed too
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
  changes.push_back(CellChange{before, after, static_cast<uint16_t>(row), static_cast<uint16_t>(column)});
  // Places that share slots get a change at every write; merged as the step
  // grows, it holds at most about twice the cells it has touched.
  if (changes.size() >= 2 * H.compactedChanges + 1024) {
    MergeChanges(changes);
    H.compactedChanges = changes.size();
  }
}

void RecordCellRgbChange(int column, int row, const CellRgb& before) {
  if (!HistoryRecording() || H.open.kept) return;
  H.openRgb.push_back(KeptRgb{RgbKey(column, row), before});
}

void RecordPageReplaced(PageGrid&& old, const std::string* nameBefore) {
  if (!HistoryRecording()) return;
  HistoryStep& s = H.open;
  if (!s.kept) {
    // The step keeps the page as it began, so what it changed before goes back.
    UndoOpenChanges(old);
    s.kept = std::make_unique<KeptPage>();
    s.kept->page = std::move(old);
  }
  if (nameBefore && !s.kept->hasName) {
    s.kept->hasName = true;
    s.kept->name = *nameBefore;
  }
}

void MakeRoomForReplacedPage() {
  DropStepsOverLimit(sizeof(KeptPage) + KeptCellBytes(Page));
}

bool UndoStep(EditPlace& place, std::string& fileName) {
  CloseOpenStep(place);
  if (H.applied == 0) return false;
  HistoryStep& step = H.steps[--H.applied];
  ApplyStep(step, true, fileName);
  place = step.start;
  DropStepsOverLimit();
  return true;
}

bool RedoStep(EditPlace& place, std::string& fileName) {
  CloseOpenStep(place);
  if (H.applied == H.steps.size()) return false;
  HistoryStep& step = H.steps[H.applied++];
  ApplyStep(step, false, fileName);
  place = step.end;
  DropStepsOverLimit();
  return true;
}

}  // namespace tintbox
