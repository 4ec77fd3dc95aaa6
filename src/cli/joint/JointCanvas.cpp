// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/joint/JointCanvas.h"

#include "console/Cp437.h"
#include "console/Utf8.h"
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
    char32_t c;
    int length = DecodeUtf8(text.data() + i, text.size() - i, c);
    if (length <= 0) {  // a '?' for each byte that begins no character
      size_t skipped = length < 0 ? static_cast<size_t>(-length) : text.size() - i;
      out.append(skipped, '?');
      i += skipped;
      continue;
    }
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
  CanvasSauce sauce = SauceOfPage(page);
  canvas.title = std::move(sauce.title);
  canvas.author = std::move(sauce.author);
  canvas.group = std::move(sauce.group);
  canvas.comments = std::move(sauce.comments);
  if (page.sauce) canvas.date = SauceText(page.sauce->date);
  canvas.fontName = FontNameOfPage(page);
  canvas.use9pxFont = NinePixelsOfPage(page);
  return canvas;
}

CanvasSauce SauceOfPage(const PageGrid& page) {
  if (!page.sauce) return {};
  const SauceRecord& record = *page.sauce;
  return CanvasSauce{Cp437ToUtf8(SauceText(record.title)), Cp437ToUtf8(SauceText(record.author)),
                     Cp437ToUtf8(SauceText(record.group)), Cp437ToUtf8(CommentText(record))};
}

void PutSauceOnPage(const CanvasSauce& sauce, PageGrid& page) {
  if (!page.sauce && sauce == CanvasSauce{}) return;
  SauceRecord record = page.sauce ? *page.sauce : SauceRecord::Blank();
  SetSauceText(record.title, Utf8ToCp437(sauce.title));
  SetSauceText(record.author, Utf8ToCp437(sauce.author));
  SetSauceText(record.group, Utf8ToCp437(sauce.group));
  record.comments = CommentLines(Utf8ToCp437(sauce.comments));
  page.sauce = std::move(record);
}

std::string FontNameOfPage(const PageGrid& page) {
  std::string name = page.sauce ? Cp437ToUtf8(SauceText(page.sauce->fontName)) : "";
  return name.empty() ? std::string(net::VgaFontName) : name;
}

bool NinePixelsOfPage(const PageGrid& page) {
  return page.sauce && LetterSpacingOf(*page.sauce) == SauceLetterSpacing::NinePixels;
}

void PutFontNameOnPage(std::string_view name, PageGrid& page) {
  if (name == FontNameOfPage(page)) return;
  if (!page.sauce) page.sauce = SauceRecord::Blank();
  SetSauceFontName(page.sauce->fontName, Utf8ToCp437(name));
}

void PutNinePixelsOnPage(bool nine, PageGrid& page) {
  if (nine == NinePixelsOfPage(page)) return;
  if (!page.sauce) page.sauce = SauceRecord::Blank();
  SetLetterSpacing(*page.sauce, nine ? SauceLetterSpacing::NinePixels : SauceLetterSpacing::EightPixels);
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
  PutSauceOnPage(CanvasSauce{canvas.title, canvas.author, canvas.group, canvas.comments}, page);
  PutFontNameOnPage(canvas.fontName, page);
  PutNinePixelsOnPage(canvas.use9pxFont, page);
  return true;
}

}  // namespace tintbox
