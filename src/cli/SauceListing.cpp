// SPDX-License-Identifier: GPL-2.0-or-later
// tintbox sauce FILE: a file's SAUCE record, field by field, as the scene's
// viewers would show it; text fields in UTF-8 from their CP437 bytes.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "console/Cp437.h"
#include "files/FileFaults.h"
#include "host/HostFiles.h"
#include "formats/Sauce.h"

namespace tintbox {

namespace {

void Line(std::string_view label, const std::string& value) {
  std::printf("%-16s%s\n", (std::string(label) + ":").c_str(), value.c_str());
}

std::string Text(const char* field, size_t size) { return GlyphsInUtf8(SauceText(field, size)); }
template <size_t N>
std::string Text(const std::array<char, N>& field) {
  return Text(field.data(), N);
}

std::string DateText(const SauceRecord& s) {
  const std::string date = SauceText(s.date);
  if (date.size() != 8) return date.empty() ? "not set" : GlyphsInUtf8(date);
  return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

std::string TypeText(const SauceRecord& s) {
  std::string type = std::to_string(s.dataType) + "/" + std::to_string(s.fileType);
  switch (static_cast<SauceDataType>(s.dataType)) {
    case SauceDataType::None: return type + " (none)";
    case SauceDataType::Character:
      switch (static_cast<SauceCharacterType>(s.fileType)) {
        case SauceCharacterType::Ascii: return type + " (character: ASCII)";
        case SauceCharacterType::Ansi: return type + " (character: ANSI)";
        case SauceCharacterType::AnsiMation: return type + " (character: ANSImation)";
      }
      return type + " (character)";
    case SauceDataType::BinaryText: return type + " (binary text)";
    case SauceDataType::XBin: return type + " (XBin)";
  }
  return type;
}

std::string SpacingText(SauceLetterSpacing spacing) {
  switch (spacing) {
    case SauceLetterSpacing::None: return "not set";
    case SauceLetterSpacing::EightPixels: return "8 pixels";
    case SauceLetterSpacing::NinePixels: return "9 pixels";
    case SauceLetterSpacing::Unknown: break;
  }
  return "unknown (3)";
}

std::string AspectText(SauceAspectRatio aspect) {
  switch (aspect) {
    case SauceAspectRatio::None: return "not set";
    case SauceAspectRatio::Legacy: return "legacy (stretched)";
    case SauceAspectRatio::Square: return "square pixels";
    case SauceAspectRatio::Unknown: break;
  }
  return "unknown (3)";
}

}  // namespace

int PrintSauceRecord(const std::string& name) {
  std::string bytes;
  if (ReadArtFile(name, bytes) != FileFault::None) {
    PrintFault(name + ": " + std::string(ReadFaultReason(name)));
    return ExitFailure;
  }
  SaucedFile file = SplitSauce(bytes);
  if (!file.hasSauce) {
    std::printf("no SAUCE record\n");
    return 0;
  }
  const SauceRecord& s = file.sauce;
  Line("Title", Text(s.title));
  Line("Author", Text(s.author));
  Line("Group", Text(s.group));
  Line("Date", DateText(s));
  Line("Version", GlyphsInUtf8(std::string_view(s.version.data(), s.version.size())));
  Line("File size", std::to_string(s.fileSize) + " bytes");
  Line("Type", TypeText(s));
  const int columns = SauceColumns(s);
  Line("Width", columns > 0 ? std::to_string(columns) + " columns" : "not set");
  const bool characters = s.dataType == static_cast<uint8_t>(SauceDataType::Character) ||
                          s.dataType == static_cast<uint8_t>(SauceDataType::XBin);
  Line("Height", characters && s.tInfo2 > 0 ? std::to_string(s.tInfo2) + " rows" : "not set");
  Line("iCE colours", (s.flags & SauceIceFlag) ? "on (bright backgrounds)" : "off (blinking)");
  Line("Letter spacing", SpacingText(LetterSpacingOf(s)));
  Line("Aspect ratio", AspectText(AspectRatioOf(s)));
  Line("Font name", Text(s.fontName));
  Line("Comments", std::to_string(s.comments.size()));
  for (const std::string& comment : s.comments) std::printf("  %s\n", Text(comment.data(), comment.size()).c_str());
  return 0;
}

}  // namespace tintbox
