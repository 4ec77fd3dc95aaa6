#include <array>
#include <utility>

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

bool ReadArtIntoPage(std::string_view name, std::string_view bytes, PageGrid& page,
                     std::vector<std::string>& notices, std::string& reason) {
  SaucedFile file = SplitSauce(bytes);
  ArtFormat format = ArtFormatOf(name, file);
  ClearGrid(page);
  bool ice = file.hasSauce && (file.sauce.flags & SauceIceFlag) != 0;
  int columns = file.hasSauce ? SauceColumns(file.sauce) : 0;
  std::vector<std::string> readerNotices;
  switch (format) {
    case ArtFormat::HeartCode: {
      if (DecodeHeartIntoPage(file.data, page).cut) readerNotices.emplace_back(TooManyRowsMessage);
      break;
    }
    case ArtFormat::Ansi: ReadAnsiArt(file.data, ice, page, readerNotices, columns); break;
    case ArtFormat::BinaryText: ReadBinaryText(file.data, columns, ice, page, readerNotices); break;
    case ArtFormat::XBin:
      if (!ReadXBin(file.data, page, readerNotices, reason)) return false;
      break;
  }
  notices.insert(notices.end(), readerNotices.begin(), readerNotices.end());
  if (file.hasSauce) page.sauce = std::move(file.sauce);
  return true;
}

}  // namespace tintbox
