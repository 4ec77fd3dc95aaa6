// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fields of the record the art scene appends to its files (title,
// author, group, date, the data's size and type, width, height, flags, the
// font's name and the comment lines), as a page keeps them from the file it
// was opened from. Text fields are kept as the file holds them, padding and
// all, so a record read and written back gives the same bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox {

constexpr size_t SauceCommentBytes = 64;

// The data types and file types that say how a file's data is read.
enum class SauceDataType : uint8_t { None = 0, Character = 1, BinaryText = 5, XBin = 6 };
enum class SauceCharacterType : uint8_t { Ascii = 0, Ansi = 1, AnsiMation = 2 };
// Flag bit 0: backgrounds 8..15 are bright colours, not blinking ones.
constexpr uint8_t SauceIceFlag = 0x01;
// Bits 1-2: the letter spacing the piece was drawn with; bits 3-4: the
// picture's aspect ratio. Each is 0 when the record says nothing.
enum class SauceLetterSpacing : uint8_t { None = 0, EightPixels = 1, NinePixels = 2, Unknown = 3 };
enum class SauceAspectRatio : uint8_t { None = 0, Legacy = 1, Square = 2, Unknown = 3 };
constexpr int SauceTitleBytes = 35, SauceAuthorBytes = 20, SauceGroupBytes = 20, SauceFontNameBytes = 22;
constexpr size_t SauceMaxComments = 255;

struct SauceRecord {
  std::array<char, 2> version{'0', '0'};
  std::array<char, 35> title{};
  std::array<char, 20> author{};
  std::array<char, 20> group{};
  std::array<char, 8> date{};  // CCYYMMDD
  uint32_t fileSize = 0;       // bytes of data before the 0x1A and the record
  uint8_t dataType = 0;
  uint8_t fileType = 0;
  uint16_t tInfo1 = 0;  // characters: the width in columns
  uint16_t tInfo2 = 0;  // characters: the height in rows
  uint16_t tInfo3 = 0;
  uint16_t tInfo4 = 0;
  uint8_t flags = 0;
  std::array<char, SauceFontNameBytes> fontName{};  // zero-padded
  std::vector<std::string> comments;  // each exactly 64 bytes

  // A new record: version 00, the text fields blank.
  static SauceRecord Blank();
  bool operator==(const SauceRecord&) const = default;
};

// A text field without the spaces and zero bytes that pad it.
std::string SauceText(const char* field, size_t size);
template <size_t N>
std::string SauceText(const std::array<char, N>& field) {
  return SauceText(field.data(), N);
}
// Fills a text field: the text, cut to fit, then spaces.
template <size_t N>
void SetSauceText(std::array<char, N>& field, std::string_view text) {
  field.fill(' ');
  for (size_t i = 0; i < N && i < text.size(); ++i) field[i] = text[i];
}

// The font name field is padded with zero bytes, not spaces.
void SetSauceFontName(std::array<char, SauceFontNameBytes>& field, std::string_view text);

SauceLetterSpacing LetterSpacingOf(const SauceRecord& record);
void SetLetterSpacing(SauceRecord& record, SauceLetterSpacing spacing);
SauceAspectRatio AspectRatioOf(const SauceRecord& record);
void SetAspectRatio(SauceRecord& record, SauceAspectRatio aspect);

}  // namespace tintbox
