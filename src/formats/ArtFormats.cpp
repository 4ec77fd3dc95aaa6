// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "formats/ArtFiles.h"
#include "formats/ArtReaders.h"
#include "formats/ScreenFormats.h"

namespace tintbox {

namespace {

struct ExtensionFormat {
  std::string_view extension;
  ArtFormat format;
};

constexpr std::array<ExtensionFormat, 7> Extensions = {{
    {".ANS", ArtFormat::Ansi},
    {".ASC", ArtFormat::Ansi},
    {".DIZ", ArtFormat::Ansi},
    {".NFO", ArtFormat::Ansi},
    {".TXT", ArtFormat::Ansi},
    {".BIN", ArtFormat::BinaryText},
    {".XB", ArtFormat::XBin},
}};

bool SauceNamesFormat(const SauceRecord& s, ArtFormat& format) {
  switch (static_cast<SauceDataType>(s.dataType)) {
    case SauceDataType::Character:
      if (s.fileType > static_cast<uint8_t>(SauceCharacterType::AnsiMation)) return false;
      format = ArtFormat::Ansi;
      return true;
    case SauceDataType::BinaryText: format = ArtFormat::BinaryText; return true;
    case SauceDataType::XBin: format = ArtFormat::XBin; return true;
    default: return false;
  }
}

}  // namespace

// One row for each format, its reader in the one signature.
extern const std::array<ArtReaderEntry, 4> ArtReaders = {{
    {ArtFormat::HeartCode, false,
     [](std::string_view data, const ArtReadHints&, PageGrid& page, std::vector<std::string>& notices, std::string&) {
       ClearGrid(page);
       if (DecodeHeartIntoPage(data, page).cut) notices.emplace_back(TooManyRowsMessage);
       return true;
     }},
    {ArtFormat::Ansi, false,
     [](std::string_view data, const ArtReadHints& hints, PageGrid& page, std::vector<std::string>& notices,
        std::string&) {
       ReadAnsiArt(data, hints.brightBackgrounds, page, notices, hints.columns);
       return true;
     }},
    {ArtFormat::BinaryText, false,
     [](std::string_view data, const ArtReadHints& hints, PageGrid& page, std::vector<std::string>& notices,
        std::string&) {
       ReadBinaryText(data, hints.columns, hints.brightBackgrounds, page, notices);
       return true;
     }},
    {ArtFormat::XBin, true,
     [](std::string_view data, const ArtReadHints&, PageGrid& page, std::vector<std::string>& notices,
        std::string& reason) { return ReadXBin(data, page, notices, reason); }},
}};

ArtFormat ArtFormatOf(std::string_view name, const SaucedFile& file) {
  ArtFormat format = ArtFormat::HeartCode;
  if (file.hasSauce && SauceNamesFormat(file.sauce, format)) return format;
  for (const ExtensionFormat& e : Extensions)
    if (HasExtension(name, e.extension)) return e.format;
  return ArtFormat::HeartCode;
}

bool HasExtension(std::string_view name, std::string_view extension) {
  auto same = [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b)); };
  return name.size() >= extension.size() &&
         std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()), same);
}

const ArtReaderEntry& ArtReaderFor(ArtFormat format) {
  for (const ArtReaderEntry& entry : ArtReaders)
    if (entry.format == format) return entry;
  return ArtReaders.front();
}

bool ReadArtIntoPage(std::string_view name, std::string_view bytes, PageGrid& page,
                     std::vector<std::string>& notices, std::string& reason) {
  SaucedFile file = SplitSauce(bytes);
  const ArtReaderEntry& entry = ArtReaderFor(ArtFormatOf(name, file));
  ArtReadHints hints;
  if (file.hasSauce) {
    hints.brightBackgrounds = (file.sauce.flags & SauceIceFlag) != 0;
    hints.columns = SauceColumns(file.sauce);
  }
  std::vector<std::string> readerNotices;
  if (!entry.read(file.data, hints, page, readerNotices, reason)) return false;
  notices.insert(notices.end(), readerNotices.begin(), readerNotices.end());
  if (file.hasSauce) page.sauce = std::move(file.sauce);
  return true;
}

}  // namespace tintbox
