// SPDX-License-Identifier: GPL-2.0-or-later
#include "document/SauceFields.h"

namespace tintbox {

SauceRecord SauceRecord::Blank() {
  SauceRecord r;
  r.title.fill(' ');
  r.author.fill(' ');
  r.group.fill(' ');
  r.date.fill(' ');
  return r;
}

std::string SauceText(const char* field, size_t size) {
  std::string text(field, size);
  size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void SetSauceFontName(std::array<char, SauceFontNameBytes>& field, std::string_view text) {
  field.fill('\0');
  for (size_t i = 0; i < field.size() && i < text.size(); ++i) field[i] = text[i];
}

namespace {

constexpr int SpacingShift = 1, AspectShift = 3;

uint8_t FlagPair(const SauceRecord& s, int shift) { return static_cast<uint8_t>(s.flags >> shift & 3); }
void SetFlagPair(SauceRecord& s, int shift, uint8_t value) {
  s.flags = static_cast<uint8_t>((s.flags & ~(3 << shift)) | (value & 3) << shift);
}

}  // namespace

SauceLetterSpacing LetterSpacingOf(const SauceRecord& s) {
  return static_cast<SauceLetterSpacing>(FlagPair(s, SpacingShift));
}
void SetLetterSpacing(SauceRecord& s, SauceLetterSpacing spacing) {
  SetFlagPair(s, SpacingShift, static_cast<uint8_t>(spacing));
}
SauceAspectRatio AspectRatioOf(const SauceRecord& s) { return static_cast<SauceAspectRatio>(FlagPair(s, AspectShift)); }
void SetAspectRatio(SauceRecord& s, SauceAspectRatio aspect) {
  SetFlagPair(s, AspectShift, static_cast<uint8_t>(aspect));
}

}  // namespace tintbox
