// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/PageLook.h"

#include <memory>
#include <string_view>

#include "console/Console.h"
#include "editor/PageView.h"

namespace tintbox {

namespace {

std::string_view FontNameOf(const PageGrid& page) {
  if (!page.sauce) return {};
  return std::string_view(page.sauce->fontName.data(), page.sauce->fontName.size());
}

bool EightPixels(const PageGrid& page) {
  return page.sauce && LetterSpacingOf(*page.sauce) == SauceLetterSpacing::EightPixels;
}

// A name of only padding names nothing.
bool NamesAFont(std::string_view name) { return name.find_first_not_of(std::string_view("\0 ", 2)) != name.npos; }

bool HasLook(const PageGrid& page) {
  return !page.font.glyphs.empty() || NamesAFont(FontNameOf(page)) || EightPixels(page);
}

}  // namespace

bool IsLookOf(const PageLook* look, const PageGrid& page) {
  if (look == nullptr) return !HasLook(page);
  return look->eightPixels == EightPixels(page) && look->fontRows == page.font.height &&
         look->fontGlyphs == page.font.glyphs && look->fontName == FontNameOf(page);
}

void UsePageLook() {
  const PageLook* shown = Console.screen.pageLook.get();
  // Most pages have no look, and no screen either: asked at every key.
  if (shown == nullptr && Page.font.glyphs.empty() && !Page.sauce) return;
  if (IsLookOf(shown, Page)) return;
  if (!HasLook(Page)) return SetPageLook(nullptr);  // the cells' words are the same: nothing to draw
  auto look = std::make_shared<PageLook>();
  look->fontGlyphs = Page.font.glyphs;
  look->fontRows = Page.font.height;
  look->fontName = std::string(FontNameOf(Page));
  look->eightPixels = EightPixels(Page);
  SetPageLook(std::move(look));
  // The screen knows the page's cells by their drawing: all of the view is
  // drawn again, and the cursor and colours are left as they were.
  const int column = WhereX(), row = WhereY();
  const uint8_t attribute = Console.textAttr;
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  SetTextAttribute(attribute);
  GotoXY(column, row);
}

}  // namespace tintbox
