// SPDX-License-Identifier: GPL-2.0-or-later
// Pages taller than the screen through the files: the writers, the heart-code
// loader, the load command and the rescue file.
#include <algorithm>
#include <string>

#include "files/Files.h"
#include "files/FilesFixture.h"
#include "formats/ArtReaders.h"
#include "files/RescueFile.h"
#include "formats/ScreenFormats.h"
#include "formats/ArtReaders.h"

namespace tintbox::testing {
namespace {

// Fills page rows 1..lastRow with varied cells in colours of the pairs (so
// heart code keeps them), on a page of the given height.
void FillPage(int height, int lastRow) {
  ClearPage();
  SetPageHeight(Page, height);
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int r = 1; r <= lastRow; ++r) {
    const int width = r == lastRow ? 80 : static_cast<int>(1 + next(80));
    for (int c = 1; c <= width; ++c) {
      HeartColors colours = HeartCodeColors(static_cast<uint8_t>(next(36) < 10 ? '0' + next(10) : 'A' + next(26)));
      uint8_t ch = static_cast<uint8_t>(0x20 + next(0xDF));
      if (ch == HeartCodeIntroducer || ch == ScreenFileEnd || ch == 0x0D) ch = '#';
      SetPageCell(static_cast<uint8_t>(c), static_cast<uint16_t>(r), colours.fore, colours.back, ch);
    }
  }
}

size_t Lines(const std::string& bytes) { return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')); }

class TallPagesTest : public FilesTest {};

TEST_F(TallPagesTest, TallPagesGoThroughHeartCodeByteExact) {
  struct Case {
    int height, lastRow;
  };
  const Case cases[] = {{25, 25}, {59, 59}, {9999, 9999}, {60, 59}, {300, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    FillPage(c.height, c.lastRow);
    const PageGrid written = Page;
    const std::string heart = HeartScreenBytes(Page);
    // Every row but the page's last ends with a line break.
    EXPECT_EQ(Lines(heart), static_cast<size_t>(c.lastRow < c.height ? c.lastRow : c.lastRow - 1));
    // ANSI and plain text end a tall page at its last row written: their
    // reader would take a row from a last line break that heart code's counts.
    EXPECT_EQ(Lines(PlainScreenBytes(Page)), static_cast<size_t>(c.lastRow - 1));
    EXPECT_EQ(Lines(AnsiScreenBytes(Page)), static_cast<size_t>(c.lastRow - 1));

    ClearPage();
    HeartRows rows = DecodeHeartIntoPage(heart, Page);
    EXPECT_FALSE(rows.cut);
    EXPECT_EQ(Page.height, std::max(24, c.lastRow < c.height ? c.lastRow + 1 : c.lastRow));
    EXPECT_EQ(Page.viewTop, 1);
    for (int r = 1; r <= c.lastRow; ++r)
      for (int col = 1; col <= 80; ++col) {
        const Cell& got = Page.At(col, r);
        const Cell& want = written.At(col, r);
        ASSERT_TRUE(got.fore == want.fore && got.back == want.back && got.character == want.character)
            << "column " << col << " row " << r;
      }
    EXPECT_EQ(HeartScreenBytes(Page), heart);
  }
}

TEST_F(TallPagesTest, PlainAndAnsiWriteEveryRowToTheLastUsedOne) {
  FillPage(59, 59);
  SetPageCell(3, 59, 7, 0, 'Q');
  const std::string plain = PlainScreenBytes(Page);
  const size_t lastLine = plain.rfind("\r\n") + 2;
  EXPECT_EQ(plain.size() - lastLine, 80u);
  EXPECT_EQ(plain[lastLine + 2], 'Q');
  const std::string ansi = AnsiScreenBytes(Page);
  EXPECT_NE(ansi.find("\x1b[58;1H\r\n"), std::string::npos);
  EXPECT_EQ(ansi.find("\x1b[59;1H"), std::string::npos);
}

TEST_F(TallPagesTest, AFileOfMoreThan9999RowsIsCutThere) {
  std::string bytes;
  for (int r = 1; r <= 10001; ++r) bytes += std::to_string(r) + "\r\n";
  ClearPage();
  HeartRows rows = DecodeHeartIntoPage(bytes, Page);
  EXPECT_TRUE(rows.cut);
  EXPECT_EQ(rows.rows, 9999);
  EXPECT_EQ(Page.height, 9999);
  EXPECT_EQ(Page.At(1, 9999).character, '9');
  EXPECT_EQ(Page.At(4, 9999).character, '9');
  EXPECT_EQ(Page.At(5, 9999).character, ' ');
  // Line breaks or the closing colour code after row 9,999 are no more rows.
  for (const std::string& tail : {std::string("\r\n"), std::string("\r\n\x1A" "10000"), std::string("\x03" "0")}) {
    std::string full;
    for (int r = 1; r <= 9999; ++r) full += std::string(80, 'x') + (r < 9999 ? "\r\n" : "");
    EXPECT_FALSE(DecodeHeartIntoPage(full + tail, Page).cut);
  }
}

TEST_F(TallPagesTest, LoadingAFileOfMoreThan9999RowsSaysSoAndKeepsTheFirst9999) {
  std::string bytes;
  for (int r = 1; r <= 10050; ++r) bytes += "row " + std::to_string(r) + "\r\n";
  WriteHostFile(dir / "long.htc", bytes);
  StartEditing();
  Run(Keys{Alt('L'), Text("long.htc"), Enter});
  EXPECT_EQ(ScreenText(13, 18, static_cast<int>(TooManyRowsMessage.size())), TooManyRowsMessage);
  EXPECT_EQ(Page.height, 24);  // nothing is loaded until the notice is read
  Run(Keys{Alt('L'), Text("long.htc"), Enter, Ext(0x48), Ext(0x50)});  // any key, an extended one too
  ASSERT_EQ(Page.height, 9999);
  EXPECT_EQ(EditorState.cursorRow, 13);  // the Down after the notice's key moved the cursor
  EXPECT_EQ(Page.viewTop, 1);
  EXPECT_EQ(ScreenText(1, 1, 5), "row 1");
  EXPECT_EQ(Page.At(1, 9999).character, 'r');
  EXPECT_EQ(Page.At(5, 9999).character, '9');
  EXPECT_EQ(EditorState.fileName, "LONG.HTC");
}

TEST_F(TallPagesTest, EveryWayOfOpeningAFileOfMoreThan9999RowsSaysTheSame) {
  std::string rows;
  for (int r = 1; r <= 10050; ++r) rows += "row " + std::to_string(r) + "\r\n";
  WriteHostFile(dir / "long.htc", rows);  // read by the heart-code reader
  WriteHostFile(dir / "long.ans", rows);  // and by the ANSI reader
  const int length = static_cast<int>(TooManyRowsMessage.size());
  // Alt-L says it in its dialog, before loading.
  StartEditing();
  Run(Keys{Alt('L'), Text("long.htc"), Enter});
  EXPECT_EQ(ScreenText(13, 18, length), TooManyRowsMessage);
  // Alt-O (and a file named at start-up) say it on the status line, after.
  for (const char* name : {"long.htc", "long.ans"}) {
    SCOPED_TRACE(name);
    Run(Keys{Alt('O'), Text(name), Enter});
    EXPECT_EQ(ScreenText(2, 25, length), TooManyRowsMessage);
    EXPECT_EQ(Page.height, 9999);
  }
}

TEST_F(TallPagesTest, LoadingATallPageAfterAnotherShowsItFromTheTop) {
  FillPage(100, 80);
  WriteHostFile(dir / "tall.htc", HeartScreenBytes(Page));
  ClearPage();
  SetPageHeight(Page, 500);
  SetViewTop(300);
  StartEditing();
  Run(Keys{Alt('L'), Text("tall.htc"), Enter});
  EXPECT_EQ(Page.height, 81);
  EXPECT_EQ(Page.viewTop, 1);
  EXPECT_EQ(ScreenText(3, 25, 7), "(40,12)");
  Run(Keys{Alt('L'), Text("tall.htc"), Enter, Ext(0x91)});  // again, then one row down
  EXPECT_EQ(Page.viewTop, 2);
}

TEST_F(TallPagesTest, ATallPageComesBackWholeFromTheRescueFile) {
  FillPage(700, 650);
  SetViewTop(400);  // the rescue holds the whole page, not the rows in view
  const std::string heart = HeartScreenBytes(Page);
  PrepareRescue(dir.c_str(), dir.c_str(), dir.c_str());
  const char* name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(ReadHostFile(name), heart);

  ClearPage();
  DecodeHeartIntoPage(ReadHostFile(name), Page);
  EXPECT_EQ(Page.height, 651);
  EXPECT_EQ(HeartScreenBytes(Page), heart);

  // A page whose only mark is far below the screen is rescued too.
  ClearPage();
  SetPageHeight(Page, 700);
  SetPageCell(1, 700, 14, 0, 'x');
  name = WriteRescueFile();
  ASSERT_NE(name, nullptr);
  ClearPage();
  DecodeHeartIntoPage(ReadHostFile(name), Page);
  EXPECT_EQ(Page.height, 700);
  EXPECT_EQ(Page.At(1, 700).character, 'x');
}

}  // namespace
}  // namespace tintbox::testing
