// SPDX-License-Identifier: GPL-2.0-or-later
// Files of pages of other widths than 80: each writer at the page's width
// and back through its reader, the questions of the formats that hold 80
// columns, and the rescue file.
#include <filesystem>
#include <string>

#include "files/FilesFixture.h"
#include "files/RescueFile.h"
#include "formats/ArtFiles.h"
#include "formats/ArtReaders.h"
#include "formats/ScreenFormats.h"

namespace tintbox::testing {
namespace {

// A picture over the whole width: a different cell in every column of the
// first and last rows, colours no pair has among them.
void DrawAcross(PageGrid& page, int width, int height) {
  SetPageWidth(page, width);
  SetPageHeight(page, height);
  for (int r : {1, height})
    for (int c = 1; c <= width; ++c)
      page.At(c, r) = Cell{static_cast<uint8_t>(1 + c % 15), static_cast<uint8_t>(c % 8),
                           static_cast<uint8_t>('A' + (c + r) % 26)};
}

class WidePageFilesTest : public FilesTest {};

TEST_F(WidePageFilesTest, EveryCellFormatWritesThePagesWidthAndReadsItBack) {
  using Writer = std::string (*)(const PageGrid&, std::string_view);
  struct Case {
    const char* name;
    Writer write;
    int width;
  };
  const Case cases[] = {
      {"x.ans", AnsiFileBytes, 132}, {"x.ans", AnsiFileBytes, 40}, {"x.ans", AnsiFileBytes, 1000},
      {"x.bin", BinaryTextFileBytes, 160}, {"x.bin", BinaryTextFileBytes, 41}, {"x.xb", XBinFileBytes, 1000},
      {"x.xb", XBinFileBytes, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width));
    PageGrid page;
    DrawAcross(page, c.width, 30);
    const std::string bytes = c.write(page, "20270102");
    SaucedFile file = SplitSauce(bytes);
    ASSERT_TRUE(file.hasSauce);  // any width but 80 needs the record that says it
    PageGrid back;
    std::vector<std::string> notices;
    std::string reason;
    ASSERT_TRUE(ReadArtIntoPage(c.name, bytes, back, notices, reason)) << reason;
    EXPECT_TRUE(notices.empty());
    // Binary text counts its width in pairs of columns: an odd page comes back one blank column wider.
    EXPECT_EQ(back.width, c.write == BinaryTextFileBytes ? BinaryTextColumns(c.width) : c.width);
    EXPECT_EQ(back.height, 30);
    for (int r : {1, 30})
      for (int col = 1; col <= c.width; ++col) ASSERT_EQ(back.At(col, r), page.At(col, r)) << col << "," << r;
  }
}

TEST_F(WidePageFilesTest, AnEightyColumnPageMadeHereStillHasNoRecord) {
  SetCell(1, 1, 14, 1, 'H');
  EXPECT_EQ(AnsiFileBytes(Page, "20270102").find('\x1a'), std::string::npos);
}

TEST_F(WidePageFilesTest, HeartCodeAndPlainTextAskBeforeColumnsGo) {
  DrawAcross(Page, 132, 24);
  for (int c = 1; c <= 132; ++c) Page.At(c, 1) = Cell{7, 0, static_cast<uint8_t>('a' + c % 26)};
  for (int c = 1; c <= 132; ++c) Page.At(c, 24) = Cell{14, 1, 'y'};
  StartEditing();
  // N goes back to the format question and writes nothing; Y writes 80 columns.
  for (const char format : {'H', 'P'}) {
    SCOPED_TRACE(format);
    const std::string name = format == 'H' ? "WIDE.HTC" : "WIDE.TXT";
    const std::string question = std::string(format == 'H' ? "Heart code" : "Plain text") +
                                 " loses 52 columns (81-132).  Save (Y/N): ";
    Run(Keys{Alt('S'), Text(name), Enter, Ch(static_cast<uint8_t>(format))});
    EXPECT_EQ(ScreenText(13, 18, static_cast<int>(question.size())), question);
    Run(Keys{Alt('S'), Text(name), Enter, Ch(static_cast<uint8_t>(format)), Ch('n'), Esc});
    EXPECT_FALSE(std::filesystem::exists(dir / name));
    Run(Keys{Alt('S'), Text(name), Enter, Ch(static_cast<uint8_t>(format)), Ch('y'), Ch('y')});
    const std::string saved = ReadHostFile(dir / name);
    ASSERT_FALSE(saved.empty());
    const size_t firstLine = saved.find("\r\n");
    EXPECT_EQ(firstLine, (format == 'H' ? 2u : 0u) + 80u);
  }
  // One column more than 80 is named as such.
  SetPageWidth(Page, 81);
  Run(Keys{Alt('S'), Text("ONE.HTC"), Enter, Ch('h')});
  const std::string one = "Heart code loses column 81.  Save (Y/N): ";
  EXPECT_EQ(ScreenText(13, 18, static_cast<int>(one.size())), one);
  SetPageWidth(Page, 132);
  // ANSI keeps them all, and says its width in its record.
  Run(Keys{Alt('S'), Text("WIDE.ANS"), Enter, Ch('a')});
  SaucedFile ansi = SplitSauce(ReadHostFile(dir / "WIDE.ANS"));
  ASSERT_TRUE(ansi.hasSauce);
  EXPECT_EQ(ansi.sauce.tInfo1, 132);
  EXPECT_EQ(ansi.sauce.tInfo2, 24);
}

TEST_F(WidePageFilesTest, APageOfAnotherWidthIsRescuedAsXBinWithItsRecord) {
  const std::filesystem::path work = dir / "work";
  std::filesystem::create_directory(work);
  PrepareRescue(work.c_str(), work.c_str(), work.c_str());
  DrawAcross(Page, 132, 40);
  SauceRecord record = SauceRecord::Blank();
  SetSauceText(record.title, "Harbour, wide");
  Page.sauce = record;
  const char* name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::filesystem::path(name), work / "RESCUE.XB");
  const std::string bytes = ReadHostFile(name);
  PageGrid back;
  std::vector<std::string> notices;
  std::string reason;
  ASSERT_TRUE(ReadArtIntoPage(name, bytes, back, notices, reason)) << reason;
  EXPECT_EQ(back.width, 132);
  EXPECT_EQ(back.height, 40);
  EXPECT_EQ(back.cells, Page.cells);
  ASSERT_TRUE(back.sauce.has_value());
  EXPECT_EQ(SauceText(back.sauce->title), "Harbour, wide");
  EXPECT_EQ(back.sauce->tInfo1, 132);
}

}  // namespace
}  // namespace tintbox::testing
