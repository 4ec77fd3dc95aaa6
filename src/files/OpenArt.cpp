#include <array>

#include "files/ArtFiles.h"
#include "files/ArtReaders.h"
#include "files/HostPaths.h"
#include "files/ScreenFormats.h"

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

ArtFormat ArtFormatOf(std::string_view name, const SaucedFile& file) {
  ArtFormat format = ArtFormat::HeartCode;
  if (file.hasSauce && SauceNamesFormat(file.sauce, format)) return format;
  for (const ExtensionFormat& e : Extensions)
    if (HasExtension(name, e.extension)) return e.format;
  return ArtFormat::HeartCode;
}

TextArt PageArt(const PageGrid& page) {
  TextArt art;
  art.Reach(page.height);
  art.brightBackgrounds = page.brightBackgrounds;
  for (int r = 1; r <= page.height; ++r)
    for (int c = 1; c <= ArtColumns; ++c) {
      const Cell& cell = page.At(c, r);
      art.At(c - 1, r) = ArtCell{cell.character, cell.fore, cell.back};
    }
  return art;
}

void PutArtOnPage(const TextArt& art, PageGrid& page) {
  SetPageHeight(page, art.rows);
  page.brightBackgrounds = art.brightBackgrounds;
  for (int r = 1; r <= art.rows && r <= page.height; ++r)
    for (int c = 1; c <= ArtColumns; ++c) {
      const ArtCell& a = art.At(c - 1, r);
      page.At(c, r) = Cell{static_cast<uint8_t>(c), static_cast<uint16_t>(r), a.fore, a.back, a.character};
    }
}

bool ReadArtIntoPage(std::string_view name, std::string_view bytes, PageGrid& page,
                     std::vector<std::string>& notices, std::string& reason) {
  SaucedFile file = SplitSauce(bytes);
  ArtFormat format = ArtFormatOf(name, file);
  page = PageGrid();
  bool ice = file.hasSauce && (file.sauce.flags & SauceIceFlag) != 0;
  int columns = file.hasSauce ? SauceColumns(file.sauce) : 0;
  TextArt art;
  switch (format) {
    case ArtFormat::HeartCode: {
      if (DecodeHeartIntoPage(file.data, page).cut) notices.emplace_back(TooManyRowsMessage);
      break;
    }
    case ArtFormat::Ansi: ReadAnsiArt(file.data, ice, art, columns); break;
    case ArtFormat::BinaryText: ReadBinaryText(file.data, columns, ice, art); break;
    case ArtFormat::XBin:
      if (!ReadXBin(file.data, art, reason)) return false;
      columns = 0;  // the header's width is the one that counts, and says so itself
      break;
  }
  if (format != ArtFormat::HeartCode) PutArtOnPage(art, page);
  if (columns != 0 && columns != ArtColumns) notices.push_back(std::to_string(columns) + " columns, read at 80.");
  notices.insert(notices.end(), art.notices.begin(), art.notices.end());
  if (file.hasSauce) page.sauce = SauceBytes(file.sauce);
  return true;
}

}  // namespace tintbox
