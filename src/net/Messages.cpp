// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/Messages.h"

#include "console/Colors.h"
#include "net/MessageTable.h"

namespace tintbox::net {

std::string_view MessageTypeName(MessageType type) {
  return static_cast<size_t>(type) < table::Kinds.size() ? table::Kinds[static_cast<size_t>(type)].name : "?";
}

CompressedCanvas CompressCells(const std::vector<Block>& cells) {
  CompressedCanvas out;
  auto add = [](std::vector<Run>& runs, int value) {
    if (!runs.empty() && runs.back().first == value) ++runs.back().second;
    else runs.emplace_back(value, 0);
  };
  for (const Block& b : cells) {
    add(out.code, b.code);
    add(out.fg, b.fg);
    add(out.bg, b.bg);
  }
  return out;
}

std::optional<std::vector<Block>> ExpandCells(const CompressedCanvas& runs, size_t count) {
  std::vector<Block> cells(count);
  auto fill = [&](const std::vector<Run>& layer, int high, uint8_t Block::*member) {
    size_t at = 0;
    for (const Run& r : layer) {
      if (r.first < 0 || r.first > high || r.second < 0) return false;
      size_t n = static_cast<size_t>(r.second) + 1;
      if (n > count - at) return false;
      for (size_t i = 0; i < n; ++i) cells[at + i].*member = static_cast<uint8_t>(r.first);
      at += n;
    }
    return at == count;
  };
  if (!fill(runs.code, 255, &Block::code) || !fill(runs.fg, TextColorCount - 1, &Block::fg) ||
      !fill(runs.bg, TextColorCount - 1, &Block::bg))
    return std::nullopt;
  return cells;
}

}  // namespace tintbox::net
