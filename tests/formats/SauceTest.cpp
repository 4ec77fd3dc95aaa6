// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/Sauce.h"
#include "support/SauceRecords.h"

namespace tintbox::testing {
namespace {

// A record as an art file ends: data, 0x1A, two comment lines, the record.
std::string SampleFile() {
  SauceRecord s = HarbourRecord();
  s.fileSize = 9;
  s.flags = 0x13;
  s.comments = {std::string(64, 'c'), "second line" + std::string(53, ' ')};
  return std::string("\x1b[31mhello") + "\x1a" + SauceBytes(s);
}

TEST(SauceTest, FieldsAreReadFromTheirPlaces) {
  std::string file = SampleFile();
  ASSERT_EQ(file.size(), 10u + 1 + 5 + 128 + 128);
  SaucedFile split = SplitSauce(file);
  ASSERT_TRUE(split.hasSauce);
  const SauceRecord& s = split.sauce;
  EXPECT_EQ(split.data, "\x1b[31mhello");
  EXPECT_EQ(SauceText(s.title), "Harbour at night");
  EXPECT_EQ(SauceText(s.author), "mira");
  EXPECT_EQ(SauceText(s.group), "tide");
  EXPECT_EQ(SauceText(s.date), "19960412");
  EXPECT_EQ(s.fileSize, 9u);
  EXPECT_EQ(s.tInfo1, 80);
  EXPECT_EQ(s.tInfo2, 31);
  EXPECT_EQ(s.tInfo4, 0x1234);
  EXPECT_EQ(s.flags & SauceIceFlag, 1);
  EXPECT_EQ(SauceText(s.fontName), "IBM VGA");
  ASSERT_EQ(s.comments.size(), 2u);
  EXPECT_EQ(s.comments[1].substr(0, 11), "second line");
  // The record's own bytes, little-endian, where the format puts them.
  std::string r = file.substr(file.size() - 128);
  EXPECT_EQ(r.substr(0, 7), "SAUCE00");
  EXPECT_EQ(static_cast<uint8_t>(r[96]), 80);
  EXPECT_EQ(static_cast<uint8_t>(r[98]), 31);
  EXPECT_EQ(static_cast<uint8_t>(r[102]), 0x34);
  EXPECT_EQ(static_cast<uint8_t>(r[103]), 0x12);
  EXPECT_EQ(static_cast<uint8_t>(r[104]), 2);
}

TEST(SauceTest, ARecordReadIsWrittenBackByteForByte) {
  std::string file = SampleFile();
  SaucedFile split = SplitSauce(file);
  EXPECT_EQ(SauceBytes(split.sauce), file.substr(11));
  // The records of the sample pieces too, comments and font names included.
  const std::filesystem::path examples = "/usr/share/doc/ansilove/examples";
  int seen = 0;
  if (std::filesystem::exists(examples)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(examples)) {
      if (entry.path().extension() != ".ans") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes(std::istreambuf_iterator<char>(in), {});
      SaucedFile piece = SplitSauce(bytes);
      if (!piece.hasSauce) continue;
      ++seen;
      size_t recordStart = piece.data.size() + 1;  // after the 0x1A
      EXPECT_EQ(SauceBytes(piece.sauce), bytes.substr(recordStart)) << entry.path();
      EXPECT_EQ(piece.sauce.fileSize, piece.data.size()) << entry.path();  // the 0x1A not counted
    }
  }
  EXPECT_GE(seen, 3) << "the ansilove package's examples should be installed";
}

TEST(SauceTest, FilesWithoutARecordOrWithABrokenCommentBlockAreRead) {
  SaucedFile none = SplitSauce("just text\x1a");
  EXPECT_FALSE(none.hasSauce);
  EXPECT_EQ(none.data, "just text\x1a");
  EXPECT_FALSE(SplitSauce("SAUCE00").hasSauce);  // too short to be a record

  // The count says three comment lines, but no block is there: the record
  // is kept, the bytes before it stay data.
  SauceRecord s = SauceRecord::Blank();
  std::string record = SauceBytes(s);
  record[104] = 3;
  std::string file = "data" + record;
  SaucedFile broken = SplitSauce(file);
  EXPECT_TRUE(broken.hasSauce);
  EXPECT_TRUE(broken.sauce.comments.empty());
  EXPECT_EQ(broken.data, "data");
}

TEST(SauceTest, ColumnsByDataType) {
  SauceRecord s;
  s.dataType = 1;
  s.tInfo1 = 132;
  EXPECT_EQ(SauceColumns(s), 132);
  s.dataType = 5;
  s.fileType = 80;  // binary text keeps half the width in the file type
  EXPECT_EQ(SauceColumns(s), 160);
  s.dataType = 0;
  EXPECT_EQ(SauceColumns(s), 0);
}

}  // namespace
}  // namespace tintbox::testing
