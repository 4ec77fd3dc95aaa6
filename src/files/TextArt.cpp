#include "files/TextArt.h"

namespace tintbox {

bool TextArt::Reach(int row) {
  if (row > ArtMaxRows) return false;
  if (row > rows) {
    rows = row;
    cells.resize(static_cast<size_t>(rows) * ArtColumns);
  }
  return true;
}

ArtCell& TextArt::At(int column0, int row) { return cells[static_cast<size_t>(row - 1) * ArtColumns + column0]; }

const ArtCell& TextArt::At(int column0, int row) const {
  return cells[static_cast<size_t>(row - 1) * ArtColumns + column0];
}

void TextArt::Clear() {
  rows = 0;
  cells.clear();
}

}  // namespace tintbox
