// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/JointCanvas.h"

#include "console/Cp437.h"
#include "document/SauceFields.h"

namespace tintbox {

namespace {

// The record's comment lines as one text, a line each, and back.
std::string CommentText(const SauceRecord& record) {
  std::string text;
  for (size_t i = 0; i < record.comments.size(); ++i) {
    if (i > 0) text += '\n';
    text += SauceText(record.comments[i].data(), record.comments[i].size());
  }
  return text;
}

std::vector<std::string> CommentLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    std::string padded(line.substr(0, SauceCommentBytes));
    padded.resize(SauceCommentBytes, ' ');
    lines.push_back(padded);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // Text keeps its controls and plain ASCII as they are.
    AppendUtf8(out, byte < 0x80 ? static_cast<char32_t>(byte) : Cp437Glyphs[byte]);
  }
  return out;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out += '?';
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(length);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    int code = UnicodeToCp437(c);
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

net::Canvas CanvasOfPage(const PageGrid& page) {
  net::Canvas canvas;
  canvas.columns = page.width;
  canvas.rows = page.height;
  canvas.iceColors = page.brightBackgrounds;
  canvas.cells.reserve(static_cast<size_t>(canvas.columns) * static_cast<size_t>(canvas.rows));
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= canvas.columns; ++c) {
      const Cell& cell = page.At(c, r);
      canvas.cells.push_back(net::Block{cell.character, cell.fore, cell.back});
    }
  if (page.sauce) {
    const SauceRecord& record = *page.sauce;
    canvas.title = Cp437ToUtf8(SauceText(record.title));
    canvas.author = Cp437ToUtf8(SauceText(record.author));
    canvas.group = Cp437ToUtf8(SauceText(record.group));
    canvas.date = SauceText(record.date);
    canvas.comments = Cp437ToUtf8(CommentText(record));
  }
  return canvas;
}

bool PageHoldsCanvas(int columns, int rows, std::string& reason) {
  if (columns > MaxPageWidth) {
    reason = "the canvas is " + std::to_string(columns) + " columns wide; a page holds at most " +
             std::to_string(MaxPageWidth);
    return false;
  }
  if (rows > MaxPageHeight) {
    reason = "the canvas has " + std::to_string(rows) + " rows; a page holds at most " + std::to_string(MaxPageHeight);
    return false;
  }
  return true;
}

bool PutCanvasOnPage(const net::Canvas& canvas, PageGrid& page, std::string& reason) {
  if (!PageHoldsCanvas(canvas.columns, canvas.rows, reason)) return false;
  ClearGrid(page, canvas.columns);
  SetPageHeight(page, canvas.rows);
  for (int r = 1; r <= canvas.rows; ++r)
    for (int c = 1; c <= canvas.columns; ++c) {
      const net::Block& b = canvas.cells[static_cast<size_t>(r - 1) * static_cast<size_t>(canvas.columns) +
                                         static_cast<size_t>(c - 1)];
      page.At(c, r) = Cell{b.fg, b.bg, b.code};
    }
  page.brightBackgrounds = canvas.iceColors;
  if (!canvas.title.empty() || !canvas.author.empty() || !canvas.group.empty() || !canvas.comments.empty()) {
    SauceRecord record = SauceRecord::Blank();
    SetSauceText(record.title, Utf8ToCp437(canvas.title));
    SetSauceText(record.author, Utf8ToCp437(canvas.author));
    SetSauceText(record.group, Utf8ToCp437(canvas.group));
    record.comments = CommentLines(Utf8ToCp437(canvas.comments));
    page.sauce = std::move(record);
  }
  return true;
}

}  // namespace tintbox
