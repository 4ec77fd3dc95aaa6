// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor/PageView.h"
#include "formats/ArtFiles.h"
#include "formats/ArtReaders.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

void Put(PageGrid& page, int c, int r, uint8_t fore, uint8_t back, uint8_t ch) {
  page.At(c, r) = Cell{fore, back, ch};
}

std::string Record(uint8_t dataType, uint8_t fileType, uint16_t width = 80) {
  SauceRecord s = SauceRecord::Blank();
  s.dataType = dataType;
  s.fileType = fileType;
  s.tInfo1 = width;
  return "\x1a" + SauceBytes(s);
}

TEST(ArtFilesTest, TheRecordNamesTheFormatBeforeTheExtension) {
  struct Case {
    std::string name, tail;
    ArtFormat format;
  } cases[] = {
      {"a.ans", "", ArtFormat::Ansi},          {"A.ASC", "", ArtFormat::Ansi},
      {"file_id.diz", "", ArtFormat::Ansi},    {"X.NFO", "", ArtFormat::Ansi},
      {"readme.txt", "", ArtFormat::Ansi},     {"b.bin", "", ArtFormat::BinaryText},
      {"c.XB", "", ArtFormat::XBin},           {"CAT.HTC", "", ArtFormat::HeartCode},
      {"noextension", "", ArtFormat::HeartCode}, {"ans", "", ArtFormat::HeartCode},
      {"a.htc", Record(1, 1), ArtFormat::Ansi},  {"a.ans", Record(5, 40), ArtFormat::BinaryText},
      {"a.ans", Record(6, 0), ArtFormat::XBin},  {"a.bin", Record(1, 0), ArtFormat::Ansi},
      // Types the editor does not read leave it to the extension.
      {"a.bin", Record(1, 3), ArtFormat::BinaryText}, {"a.xb", Record(2, 0), ArtFormat::XBin},
  };
  for (const Case& c : cases) {
    std::string bytes = "data" + c.tail;
    EXPECT_EQ(ArtFormatOf(c.name, SplitSauce(bytes)), c.format) << c.name << " " << c.tail.size();
  }
}

TEST(ArtFilesTest, BrightBackgroundsAreWrittenWithBlinkAndEndedByAReset) {
  PageGrid page;
  page.brightBackgrounds = true;
  Put(page, 1, 1, 15, 9, 'a');   // White on bright Blue
  Put(page, 2, 1, 15, 1, 'b');   // White on Blue: blink must end
  Put(page, 3, 1, 3, 12, 'c');   // Cyan on bright Red: the reset restates it
  Put(page, 4, 1, 3, 12, 'd');
  std::string ansi = AnsiScreenBytes(page);
  EXPECT_EQ(ansi,
            "\x1b[40m\x1b[2J"
            "\x1b[1;37m\x1b[5;44ma"
            "\x1b[0m\x1b[1;37m\x1b[44mb"
            "\x1b[0;36m\x1b[5;41mcd"
            "\x1b[1;1H\r\n\x1b[0m");
  // Read back as an iCE file: the same cells.
  PageGrid back;
  std::vector<std::string> notices;
  ReadAnsiArt(ansi, true, back, notices);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(back.At(c, 1), page.At(c, 1)) << c;
}

// Bytes that are controls to an ANSI reader; a cell holding one is written
// as it is and cannot come back as a cell.
bool IsAnsiControl(uint8_t ch) { return ch == 0x09 || ch == 0x0A || ch == 0x0D || ch == 0x1A || ch == 0x1B; }

TEST(ArtFilesTest, RandomPagesComeBackFromTheirAnsiFiles) {
  std::mt19937 random(20);
  for (bool bright : {false, true}) {
    PageGrid page;
    SetPageHeight(page, 31);
    page.brightBackgrounds = bright;
    for (int r = 1; r <= 31; ++r)
      for (int c = 1; c <= 80; ++c) {
        uint8_t ch = static_cast<uint8_t>(random());
        if (IsAnsiControl(ch)) ch = '.';
        // Runs of one colour and single cells, blank cells among them.
        if (random() % 4 == 0) continue;
        Put(page, c, r, static_cast<uint8_t>(random() % 16), static_cast<uint8_t>(random() % 16), ch);
      }
    std::string file = AnsiFileBytes(page, "20261222");
    PageGrid back;
    std::vector<std::string> notices;
    std::string reason;
    ASSERT_TRUE(ReadArtIntoPage("x.ans", file, back, notices, reason));
    EXPECT_EQ(back.brightBackgrounds, bright);
    for (int r = 1; r <= 31; ++r)
      for (int c = 1; c <= 80; ++c) {
        const Cell &a = page.At(c, r), &b = back.At(c, r);
        ASSERT_TRUE(a.character == b.character && a.fore == b.fore && a.back == b.back)
            << "bright " << bright << " column " << c << " row " << r << ": " << int(b.fore) << "/" << int(b.back)
            << " for " << int(a.fore) << "/" << int(a.back);
      }
  }
}

// Open, save, open, save gives the bytes of the first save: pages of many
// heights, sparse or full rows, blank rows at the end, with and without
// bright backgrounds.
TEST(ArtFilesTest, SavingAnOpenedAnsiFileAgainGivesTheSameBytes) {
  std::mt19937 random(25);
  for (int round = 0; round < 400; ++round) {
    PageGrid page;
    const int height = 24 + static_cast<int>(random() % 3 == 0 ? random() % 20 : 0);
    SetPageHeight(page, height);
    page.brightBackgrounds = random() % 2 == 0;
    const int usedRows = 1 + static_cast<int>(random() % static_cast<unsigned>(height));
    for (int r = 1; r <= usedRows; ++r) {
      const int columns = random() % 5 == 0 ? 80 : static_cast<int>(random() % 81);
      for (int c = 1; c <= columns; ++c) {
        if (random() % 3 == 0) continue;
        uint8_t ch = static_cast<uint8_t>(random());
        if (IsAnsiControl(ch)) ch = ' ';
        Put(page, c, r, static_cast<uint8_t>(random() % 16), static_cast<uint8_t>(random() % 16), ch);
      }
    }
    std::string first = AnsiFileBytes(page, "20261222");
    std::string file = first;
    for (int again = 1; again <= 2; ++again) {
      PageGrid back;
      std::vector<std::string> notices;
      std::string reason;
      ASSERT_TRUE(ReadArtIntoPage("x.ans", file, back, notices, reason));
      file = AnsiFileBytes(back, "20261222");
      ASSERT_EQ(file, first) << "round " << round << ", save " << again + 1 << ", height " << height << ", rows "
                             << usedRows;
    }
  }
}

TEST(ArtFilesTest, TheRecordIsAppendedOnlyForPagesThatCameWithOneOrNeedOne) {
  PageGrid page;
  Put(page, 1, 1, 14, 1, 'H');
  // A page of the editor's own: the bytes as ever.
  EXPECT_EQ(AnsiFileBytes(page, "20261222"), AnsiScreenBytes(page));
  EXPECT_EQ(BinaryTextFileBytes(page, "20261222"), BinaryTextBytes(page));

  // Bright backgrounds need one, with the iCE flag.
  SetPageHeight(page, 30);
  Put(page, 5, 30, 15, 12, '!');
  page.brightBackgrounds = true;
  std::string bright = AnsiFileBytes(page, "20261222");
  SaucedFile split = SplitSauce(bright);
  ASSERT_TRUE(split.hasSauce);
  EXPECT_EQ(split.data, AnsiScreenBytes(page));
  EXPECT_EQ(SauceText(split.sauce.date), "20261222");
  EXPECT_EQ(split.sauce.fileSize, split.data.size());
  EXPECT_EQ(split.sauce.tInfo1, 80);
  EXPECT_EQ(split.sauce.tInfo2, 30);
  EXPECT_EQ(split.sauce.flags, SauceIceFlag);
  EXPECT_EQ(SauceText(split.sauce.title), "");

  // Blinking backgrounds on a page without bright ones are blink: no record.
  page.brightBackgrounds = false;
  EXPECT_FALSE(SplitSauce(AnsiFileBytes(page, "20261222")).hasSauce);

  // A record read is kept, but for what the new file says anew.
  SauceRecord read = SauceRecord::Blank();
  SetSauceText(read.title, "Harbour");
  SetSauceText(read.author, "mira");
  SetSauceText(read.group, "tide");
  SetSauceText(read.date, "19960412");
  read.dataType = 5;
  read.fileType = 50;
  read.flags = 0x13;
  read.fontName = {'I', 'B', 'M', ' ', 'V', 'G', 'A'};
  read.comments = {std::string(64, 'x')};
  page.sauce = read;
  for (const auto& [bytes, type, fileType] :
       {std::tuple{AnsiFileBytes(page, "20261222"), 1, 1}, std::tuple{BinaryTextFileBytes(page, "20261222"), 5, 40},
        std::tuple{XBinFileBytes(page, "20261222"), 6, 0}}) {
    SaucedFile kept = SplitSauce(bytes);
    ASSERT_TRUE(kept.hasSauce);
    EXPECT_EQ(SauceText(kept.sauce.title), "Harbour");
    EXPECT_EQ(SauceText(kept.sauce.group), "tide");
    EXPECT_EQ(kept.sauce.comments, read.comments);
    EXPECT_EQ(kept.sauce.fontName, read.fontName);
    EXPECT_EQ(SauceText(kept.sauce.date), "20261222");
    EXPECT_EQ(kept.sauce.dataType, type);
    EXPECT_EQ(kept.sauce.fileType, fileType);
    EXPECT_EQ(kept.sauce.flags, 0x12) << "no bright backgrounds any more, the rest of the flags kept";
    EXPECT_EQ(kept.sauce.fileSize, kept.data.size());
  }
}

TEST(ArtFilesTest, CellsThatSpellARecordWhereOneWouldStartComeBackAsCells) {
  // Pages of the editor's own (no record) whose bytes have "SAUCE" 128 from
  // their end. ANSI: the letters typed, and cells after them until the bytes
  // put them there.
  PageGrid ansi;
  for (int start = 1; start <= 40 && !SplitSauce(AnsiScreenBytes(ansi)).hasSauce; ++start)
    for (int after = 0; after <= 200 && !SplitSauce(AnsiScreenBytes(ansi)).hasSauce; ++after) {
      ansi = PageGrid{};
      for (int k = 0; k < 5 + after; ++k) {
        const int cell = start - 1 + k;
        Put(ansi, 1 + cell % 80, 1 + cell / 80, 7, 0, k < 5 ? "SAUCE"[k] : 'x');
      }
    }
  ASSERT_TRUE(SplitSauce(AnsiScreenBytes(ansi)).hasSauce);
  // Binary text: the letters are characters and attributes, from byte 3,712
  // (the 1,857th cell: row 24, column 17).
  PageGrid binary;
  Put(binary, 17, 24, 0x41 & 15, 0x41 >> 4, 'S');
  Put(binary, 18, 24, 0x43 & 15, 0x43 >> 4, 'U');
  Put(binary, 19, 24, 7, 0, 'E');
  ASSERT_TRUE(SplitSauce(BinaryTextBytes(binary)).hasSauce);

  for (const auto& [name, page, bytes] : {std::tuple{"x.ans", ansi, AnsiFileBytes(ansi, "20261222")},
                                          std::tuple{"x.bin", binary, BinaryTextFileBytes(binary, "20261222")}}) {
    SCOPED_TRACE(name);
    PageGrid back;
    std::vector<std::string> notices;
    std::string reason;
    ASSERT_TRUE(ReadArtIntoPage(name, bytes, back, notices, reason)) << reason;
    EXPECT_FALSE(back.sauce.has_value());
    EXPECT_EQ(back.cells, page.cells);
    EXPECT_EQ(bytes.back(), '\x1a');
  }
}

// The losses as (cells, words) pairs, to compare whole.
std::vector<std::pair<size_t, std::string>> Listed(const SaveLosses& losses) {
  std::vector<std::pair<size_t, std::string>> listed;
  for (size_t i = 0; i < losses.count; ++i) listed.emplace_back(losses.list[i].cells, losses.list[i].what);
  return listed;
}

TEST(ArtFilesTest, WhatHeartCodeAndAnsiWouldLoseCountedInCells) {
  using Losses = std::vector<std::pair<size_t, std::string>>;
  PageGrid page;
  Put(page, 1, 1, 14, 1, 'Y');  // a pair: Yellow on Blue
  Put(page, 2, 1, 7, 0, 'x');   // the blank cell's colours
  EXPECT_FALSE(HeartCodeLossesOf(page).Any());
  EXPECT_FALSE(AnsiLossesOf(page).Any());
  Put(page, 3, 24, 4, 1, 'r');  // Red on Blue is no pair
  Put(page, 4, 24, 4, 1, 's');
  EXPECT_EQ(Listed(HeartCodeLossesOf(page)), (Losses{{2, "colours no pair has (the nearest pair)"}}));
  Put(page, 5, 24, 15, 9, 'b');  // a high background, and White on Blue is a pair
  Put(page, 6, 24, 4, 9, 'c');   // a high background, and no pair either
  EXPECT_EQ(Listed(HeartCodeLossesOf(page)),
            (Losses{{2, "blinking (written steady)"}, {3, "colours no pair has (the nearest pair)"}}));
  page.brightBackgrounds = true;
  // Every byte heart code reads as its own, and those ANSI reads as controls.
  int column = 1;
  for (uint8_t glyph : {0x03, 0x0A, 0x0D, 0x1A, 0x09, 0x1B}) Put(page, column++, 10, 7, 0, glyph);
  EXPECT_EQ(Listed(HeartCodeLossesOf(page)), (Losses{{2, "bright backgrounds (written dark)"},
                                                     {3, "colours no pair has (the nearest pair)"},
                                                     {4, "glyphs 03 0A 0D 1A (read back as codes)"}}));
  EXPECT_EQ(Listed(AnsiLossesOf(page)), (Losses{{5, "glyphs 09 0A 0D 1A 1B (act as controls)"}}));
  for (const SaveLoss& loss : HeartCodeLossesOf(page).list) EXPECT_LE(loss.what.size(), SaveLossWidth);
}

TEST(ArtFilesTest, APageOpenedTakesItsHeightAndRecord) {
  std::string file = "\x1b[40;1HA" + Record(1, 1);
  PageGrid page;
  std::vector<std::string> notices;
  std::string reason;
  ASSERT_TRUE(ReadArtIntoPage("x.ans", file, page, notices, reason));
  EXPECT_EQ(page.height, 40);
  EXPECT_EQ(page.At(1, 40).character, 'A');
  EXPECT_TRUE(page.sauce.has_value());
  EXPECT_TRUE(notices.empty());
  // A short piece still makes a page of 24 rows; it is as wide as its
  // record says, and the lines wrap where the piece's do.
  ASSERT_TRUE(ReadArtIntoPage("x.ans", std::string(132, 'w') + "Z" + Record(1, 1, 132), page, notices, reason));
  EXPECT_EQ(page.height, 24);
  EXPECT_EQ(page.width, 132);
  EXPECT_EQ(page.At(132, 1).character, 'w');
  EXPECT_EQ(page.At(1, 2).character, 'Z');
  EXPECT_TRUE(notices.empty());
  // Heart code by its name, with the loader's rules.
  ASSERT_TRUE(ReadArtIntoPage("cat.htc", "\x03" "JHi", page, notices, reason));
  EXPECT_EQ(page.At(1, 1).fore, 14);
  EXPECT_FALSE(page.sauce.has_value());
  EXPECT_FALSE(ReadArtIntoPage("x.xb", "XBIN", page, notices, reason));
  EXPECT_EQ(reason, "not an XBin file");
}

}  // namespace
}  // namespace tintbox::testing
