// SPDX-License-Identifier: GPL-2.0-or-later
#include "formats/Sauce.h"

#include <cstring>

#include "document/Page.h"
#include "formats/LittleEndian.h"

namespace tintbox {

namespace {

constexpr std::string_view RecordId = "SAUCE";
constexpr std::string_view CommentId = "COMNT";

// Field offsets inside the record.
constexpr size_t VersionAt = 5, TitleAt = 7, AuthorAt = 42, GroupAt = 62, DateAt = 82, FileSizeAt = 90,
                 DataTypeAt = 94, FileTypeAt = 95, TInfo1At = 96, TInfo2At = 98, TInfo3At = 100, TInfo4At = 102,
                 CommentsAt = 104, FlagsAt = 105, FontNameAt = 106;

uint8_t Byte(std::string_view r, size_t at) { return static_cast<uint8_t>(r[at]); }

template <size_t N>
void Take(std::array<char, N>& field, std::string_view r, size_t at) {
  std::memcpy(field.data(), r.data() + at, N);
}

template <size_t N>
void Put(char* out, size_t at, const std::array<char, N>& field) {
  std::memcpy(out + at, field.data(), N);
}

}  // namespace

SaucedFile SplitSauce(std::string_view file) {
  SaucedFile out;
  out.data = file;
  if (file.size() < SauceRecordBytes) return out;
  std::string_view r = file.substr(file.size() - SauceRecordBytes);
  if (r.substr(0, RecordId.size()) != RecordId) return out;
  SauceRecord& s = out.sauce;
  out.hasSauce = true;
  Take(s.version, r, VersionAt);
  Take(s.title, r, TitleAt);
  Take(s.author, r, AuthorAt);
  Take(s.group, r, GroupAt);
  Take(s.date, r, DateAt);
  s.fileSize = ReadLong(r, FileSizeAt);
  s.dataType = Byte(r, DataTypeAt);
  s.fileType = Byte(r, FileTypeAt);
  s.tInfo1 = ReadWord(r, TInfo1At);
  s.tInfo2 = ReadWord(r, TInfo2At);
  s.tInfo3 = ReadWord(r, TInfo3At);
  s.tInfo4 = ReadWord(r, TInfo4At);
  s.flags = Byte(r, FlagsAt);
  Take(s.fontName, r, FontNameAt);

  size_t dataEnd = file.size() - SauceRecordBytes;
  // The comment block is only taken when its mark is where the count says.
  size_t lines = Byte(r, CommentsAt);
  size_t block = CommentId.size() + lines * SauceCommentBytes;
  if (lines > 0 && block <= dataEnd && file.substr(dataEnd - block, CommentId.size()) == CommentId) {
    for (size_t i = 0; i < lines; ++i)
      s.comments.emplace_back(file.substr(dataEnd - block + CommentId.size() + i * SauceCommentBytes, SauceCommentBytes));
    dataEnd -= block;
  }
  if (dataEnd > 0 && file[dataEnd - 1] == 0x1A) --dataEnd;
  out.data = file.substr(0, dataEnd);
  return out;
}

std::string SauceBytes(const SauceRecord& s) {
  std::string out;
  // The count is one byte: no more lines than it can say.
  size_t lines = s.comments.size() > 255 ? 255 : s.comments.size();
  if (lines > 0) {
    out += CommentId;
    for (size_t i = 0; i < lines; ++i) {
      std::string padded = s.comments[i].substr(0, SauceCommentBytes);
      padded.resize(SauceCommentBytes, ' ');
      out += padded;
    }
  }
  char r[SauceRecordBytes];
  EncodeSauceRecord(s, r);
  out.append(r, SauceRecordBytes);
  return out;
}

void EncodeSauceRecord(const SauceRecord& s, char* r) {
  std::memset(r, 0, SauceRecordBytes);
  std::memcpy(r, RecordId.data(), RecordId.size());
  Put(r, VersionAt, s.version);
  Put(r, TitleAt, s.title);
  Put(r, AuthorAt, s.author);
  Put(r, GroupAt, s.group);
  Put(r, DateAt, s.date);
  PutLong(r, FileSizeAt, s.fileSize);
  r[DataTypeAt] = static_cast<char>(s.dataType);
  r[FileTypeAt] = static_cast<char>(s.fileType);
  PutWord(r, TInfo1At, s.tInfo1);
  PutWord(r, TInfo2At, s.tInfo2);
  PutWord(r, TInfo3At, s.tInfo3);
  PutWord(r, TInfo4At, s.tInfo4);
  // The count is one byte: no more lines than it can say.
  r[CommentsAt] = static_cast<char>(s.comments.size() > 255 ? 255 : s.comments.size());
  r[FlagsAt] = static_cast<char>(s.flags);
  Put(r, FontNameAt, s.fontName);
}

void MakeBinaryTextRecord(char* record, uint32_t size, bool ice) {
  for (int i = 0; i < 4; ++i) record[FileSizeAt + i] = static_cast<char>(size >> (8 * i) & 0xFF);
  record[DataTypeAt] = static_cast<char>(SauceDataType::BinaryText);
  record[FileTypeAt] = static_cast<char>(StandardWidth / 2);
  for (size_t at = TInfo1At; at < CommentsAt; ++at) record[at] = 0;
  uint8_t flags = static_cast<uint8_t>(record[FlagsAt]);
  record[FlagsAt] = static_cast<char>((flags & ~SauceIceFlag) | (ice ? SauceIceFlag : 0));
}

namespace {

// A record, in place, for data of a type, with its width and height.
void MakeSizedRecord(char* record, uint32_t size, bool ice, SauceDataType type, uint8_t fileType, int width,
                     int height) {
  for (int i = 0; i < 4; ++i) record[FileSizeAt + i] = static_cast<char>(size >> (8 * i) & 0xFF);
  record[DataTypeAt] = static_cast<char>(type);
  record[FileTypeAt] = static_cast<char>(fileType);
  for (size_t at = TInfo1At; at < CommentsAt; ++at) record[at] = 0;
  for (int i = 0; i < 2; ++i) {
    record[TInfo1At + i] = static_cast<char>(width >> (8 * i) & 0xFF);
    record[TInfo2At + i] = static_cast<char>(height >> (8 * i) & 0xFF);
  }
  uint8_t flags = static_cast<uint8_t>(record[FlagsAt]);
  record[FlagsAt] = static_cast<char>((flags & ~SauceIceFlag) | (ice ? SauceIceFlag : 0));
}

}  // namespace

void MakeXBinRecord(char* record, uint32_t size, bool ice, int width, int height) {
  MakeSizedRecord(record, size, ice, SauceDataType::XBin, 0, width, height);
}

void MakeAnsiRecord(char* record, uint32_t size, bool ice, int width, int rows) {
  MakeSizedRecord(record, size, ice, SauceDataType::Character, static_cast<uint8_t>(SauceCharacterType::Ansi), width,
                  rows);
}

int SauceColumns(const SauceRecord& s) {
  switch (static_cast<SauceDataType>(s.dataType)) {
    case SauceDataType::Character: return s.tInfo1;
    case SauceDataType::BinaryText: return s.fileType * 2;
    case SauceDataType::XBin: return s.tInfo1;
    default: return 0;
  }
}

}  // namespace tintbox
