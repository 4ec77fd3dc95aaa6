// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The changes of the Page that the history records: the one place where a
// cell of the Page changes, the one way the whole Page is replaced, and its
// record, bright-backgrounds mode and palette given.
#include <cstdint>
#include <optional>
#include <string>

#include "document/Page.h"

namespace tintbox {

// Page terms: sets a cell of the Page, for the open step to undo.
// What is painted so takes the palette's colours: a cell's own 24-bit
// colours go.
void SetPageCell(uint16_t column, uint16_t pageRow, uint8_t fore, uint8_t back, uint8_t character);
// The same with the 24-bit colours the cell is to have of its own (none
// given: the palette's).
void SetPageCell(uint16_t column, uint16_t pageRow, const Cell& cell, const CellRgb& own);
// Page terms: puts a cell of a page (the Page itself, or a copy of its rows)
// into a cell of the Page, its own colours with it. Every command that
// moves cells moves them through here.
void CopyPageCell(const PageGrid& from, int fromColumn, int fromPageRow, uint16_t column, uint16_t pageRow);
// Makes a page the Page (moved, not copied) as one change the open step
// undoes; the old page goes into the step, with the file name it had when
// one is given (a page read from a file brings its own name).
void ReplacePage(PageGrid&& page, const std::string* nameBefore = nullptr);
// Gives the Page a record (or none) and a bright-backgrounds mode, for the
// open step to undo.
void SetPageRecord(std::optional<SauceRecord> sauce, bool brightBackgrounds);
// Gives the Page a palette, for the open step to undo.
void SetPagePalette(const PagePalette& palette);

}  // namespace tintbox
