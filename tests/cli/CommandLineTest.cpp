// SPDX-License-Identifier: GPL-2.0-or-later
// The program's command line, run as a user runs it: exit codes, the one
// line of a failure, and conversions that ansilove renders as the originals.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/ArtFiles.h"
#include "formats/Sauce.h"
#include "support/TempDir.h"
#include "support/TheDrawFontFile.h"

namespace tintbox::testing {
namespace {

namespace fs = std::filesystem;

const fs::path Examples = "/usr/share/doc/ansilove/examples";

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}


struct Ran {
  int status;
  std::string out, err;
};

class CommandLineTest : public ::testing::Test {
 protected:
  // The program with arguments, its input not a terminal.
  // `before` is shell put ahead of the program: a limit, a tracer.
  Ran Tintbox(const std::vector<std::string>& args, const std::string& before = "") {
    std::string command = before + Quote(TINTBOX_PROGRAM);
    for (const std::string& a : args) command += " " + Quote(a);
    command += " </dev/null >" + Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string());
    int status = std::system(command.c_str());
    return Ran{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadHostFile(dir / "out"), ReadHostFile(dir / "err")};
  }
  std::string In(const std::string& name) { return (dir / name).string(); }
  TempDir temp{"cli"};
  const fs::path& dir = temp.path();
};

TEST_F(CommandLineTest, HelpVersionAndWrongCommandLines) {
  Ran help = Tintbox({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("tintbox convert IN OUT"), std::string::npos);
  EXPECT_EQ(help.err, "");
  Ran version = Tintbox({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tintbox 1.00\n");

  const std::vector<std::vector<std::string>> wrong = {
      {"--colour"}, {"a.ans", "b.ans"}, {"convert", "a.ans"}, {"convert", "a", "b", "c"}};
  for (const auto& args : wrong) {
    Ran r = Tintbox(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.err.rfind("tintbox: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(CommandLineTest, ConvertFailuresAreOneLineAndExitCode2) {
  std::ofstream(In("bad.xb"), std::ios::binary) << "XBIN";
  std::ofstream(In("ok.ans"), std::ios::binary) << "\x1b[1;31mred";
  fs::create_directory(dir / "sub.ans");
  struct Case {
    std::string in, out, says;
  };
  const std::vector<Case> cases = {
      {In("none.ans"), In("x.ans"), "none.ans: no such file"},
      {In("ok.ans"), In("x.png2"), "unknown output format"},
      {In("bad.xb"), In("x.ans"), "bad.xb: not an XBin file"},
      {In("ok.ans"), In("missing/x.ans"), "no such directory"},
      {In("ok.ans"), In("sub.ans"), "that name is a directory"},
      {In("sub.ans"), In("x.ans"), "sub.ans: that name is a directory"},
      {In("pipe.ans"), In("x.ans"), "pipe.ans: not an ordinary file"},
      {In("sub.ans/in.ans"), In("x.ans"), "in.ans: no such file"},
      {In("ok.ans/in.ans"), In("x.ans"), "in.ans: a part of the path is not a directory"},
  };
  ASSERT_EQ(mkfifo(In("pipe.ans").c_str(), 0600), 0);
  for (const Case& c : cases) {
    Ran r = Tintbox({"convert", c.in, c.out});
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.ans"));
  }
}

// A file named to edit, to convert or to show the record of that cannot be
// read says why, before any screen.
TEST_F(CommandLineTest, AStartFileThatCannotBeReadSaysWhy) {
  fs::create_directory(dir / "art");
  ASSERT_EQ(mkfifo(In("pipe.ans").c_str(), 0600), 0);
  std::ofstream(In("locked.ans"), std::ios::binary) << "x";
  fs::permissions(In("locked.ans"), fs::perms::none);
  struct Case {
    std::string name, says;
  };
  std::vector<Case> cases = {
      {In("art"), "art: that name is a directory"},
      {In("locked.ans/x.ans"), "x.ans: a part of the path is not a directory"},
      {In("pipe.ans"), "pipe.ans: not an ordinary file"},
  };
  // The superuser reads any file.
  if (geteuid() != 0) cases.push_back({In("locked.ans"), "locked.ans: permission denied"});
  for (const Case& c : cases) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{c.name}, std::vector<std::string>{"convert", c.name, In("x.ans")},
          std::vector<std::string>{"sauce", c.name}}) {
      Ran r = Tintbox(args);
      EXPECT_EQ(r.status, 2) << c.says;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

// A downloaded file's name goes into every message: its control bytes
// must not set the title or write the clipboard of the terminal that shows
// the message.
TEST_F(CommandLineTest, NamesInMessagesShowTheirControlBytesAsEscapes) {
  const std::string hostile = "e\x1b]0;PWNED\x07\x1b]52;c;cHduZWQ=\x07\x9b\xc2\x9b" "2J";
  const std::string shown = "e\\x1b]0;PWNED\\x07\\x1b]52;c;cHduZWQ=\\x07\\x9b\\xc2\\x9b2J";
  // A piece wider than a page can be, so that its reading has a notice.
  std::ofstream(In(hostile + ".ans"), std::ios::binary) << "wide" << SauceBytes([] {
    SauceRecord r = SauceRecord::Blank();
    r.dataType = 1;
    r.fileType = 1;
    r.tInfo1 = 1010;
    return r;
  }());
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"convert", In(hostile + ".ans"), In("ok.htc")}, shown + ".ans: 1010 columns, read at 1000."},
      {{"convert", In(hostile + ".none"), In("ok.htc")}, shown + ".none: no such file"},
      {{"convert", In(hostile + ".ans"), In(hostile + ".doc")}, shown + ".doc: unknown output format"},
      {{"--" + hostile}, "unknown option --" + shown},
      {{In(hostile + "-dir/x.htc")}, shown + "-dir/x.htc: that name is a directory"},
  };
  fs::create_directory(In(hostile + "-dir"));
  fs::create_directory(In(hostile + "-dir/x.htc"));
  for (const Case& c : cases) {
    Ran r = Tintbox(c.args);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    for (char control : {'\x1b', '\x07', '\x9b'}) EXPECT_EQ(r.err.find(control), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("PWNED"), std::string::npos) << r.err;
  }
}

// On the command line a name is that file and no other: no other case of
// it, no DOS drive or separator (those are the file dialogs' way).
TEST_F(CommandLineTest, ConvertTakesNamesExactlyAsGiven) {
  std::ofstream(In("a.htc"), std::ios::binary) << "new art";
  std::ofstream(In("B.ANS"), std::ios::binary) << "keep me";
  ASSERT_EQ(Tintbox({"convert", In("a.htc"), In("b.ans")}).status, 0);
  EXPECT_EQ(ReadHostFile(dir / "B.ANS"), "keep me");
  EXPECT_NE(ReadHostFile(dir / "b.ans").find("new art"), std::string::npos);

  Ran folded = Tintbox({"convert", In("A.HTC"), In("c.ans")});
  EXPECT_EQ(folded.status, 2);
  EXPECT_NE(folded.err.find("A.HTC: no such file"), std::string::npos) << folded.err;
  EXPECT_FALSE(fs::exists(dir / "c.ans"));

  // A backslash is a letter of a host name.
  std::ofstream(In("odd\\name.htc"), std::ios::binary) << "odd";
  fs::create_directory(dir / "odd");
  std::ofstream(In("odd/name.htc"), std::ios::binary) << "not this";
  ASSERT_EQ(Tintbox({"convert", In("odd\\name.htc"), In("odd\\name.txt")}).status, 0);
  EXPECT_EQ(ReadHostFile(dir / "odd\\name.txt"), "odd\r\n");
  EXPECT_FALSE(fs::exists(dir / "odd" / "name.txt"));

  // The file to edit too: b.htc is a new file, not the directory B.HTC.
  fs::create_directory(dir / "B.HTC");
  Ran edit = Tintbox({In("b.htc")});
  EXPECT_EQ(edit.status, 1) << edit.err;
  EXPECT_NE(edit.err.find("not a terminal"), std::string::npos) << edit.err;
}

// A conversion ends as a save does: over the file-size limit it fails with
// one line, and cut short by a signal it leaves no temporary file; the old
// file stays as it was either way.
TEST_F(CommandLineTest, ConvertOverTheSizeLimitOrInterruptedKeepsTheOldFile) {
  std::ofstream(In("big.htc"), std::ios::binary) << std::string(3000, 'x');
  std::ofstream(In("out.ans"), std::ios::binary) << "old";
  auto onlyTheTwoFiles = [this] {
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4)  // and out, err
        << "a temporary file was left";
    EXPECT_EQ(ReadHostFile(dir / "out.ans"), "old");
  };
  Ran limited = Tintbox({"convert", In("big.htc"), In("out.ans")}, "ulimit -f 2; ");
  EXPECT_EQ(limited.status, 2);
  EXPECT_EQ(limited.err, "tintbox: " + In("out.ans") + ": not written: over the file size limit\n");
  onlyTheTwoFiles();

  // Ctrl-C just as the new file has been written out, before it is renamed.
  Ran interrupted = Tintbox({"convert", In("big.htc"), In("out.ans")},
                            "strace -o /dev/null -e trace=fsync -e inject=fsync:signal=SIGINT ");
  EXPECT_EQ(interrupted.status, 128 + SIGINT) << interrupted.err;
  onlyTheTwoFiles();
}

// What the output's format cannot hold is said on standard error, one line
// a loss with its count of cells, and the file is written.
TEST_F(CommandLineTest, ConvertNamesEveryLossWithItsCount) {
  // Two cells on a bright background (one of them Red on Blue, no pair), a
  // heart, a line-feed glyph and an escape glyph, as binary text holds them.
  std::ofstream(In("all.bin"), std::ios::binary)
      << std::string("A\x9f" "B\xc4" "\x03\x07" "\x0a\x07" "\x1b\x07", 10);
  struct Case {
    std::string out;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"all.htc",
       {"heart code cannot hold 2 cells: blinking (written steady)",
        "heart code cannot hold 1 cell: colours no pair has (the nearest pair)",
        "heart code cannot hold 2 cells: glyphs 03 0A 0D 1A (read back as codes)"}},
      {"all.ans", {"ANSI cannot hold 2 cells: glyphs 09 0A 0D 1A 1B (act as controls); binary text and XBin keep them"}},
      {"all.xb", {}},
      {"all.txt", {}},
  };
  for (const Case& c : cases) {
    Ran r = Tintbox({"convert", In("all.bin"), In(c.out)});
    EXPECT_EQ(r.status, 0) << c.out;
    std::string expected;
    for (const std::string& line : c.lines) expected += "tintbox: " + In(c.out) + ": " + line + "\n";
    EXPECT_EQ(r.err, expected);
    EXPECT_TRUE(fs::exists(dir / c.out));
  }
}

// Heart code and plain text hold 80 columns: what a wider page has past them
// is counted on standard error.
TEST_F(CommandLineTest, ConvertSaysHowManyColumnsAFormatOf80LeavesOut) {
  for (int width : {81, 132}) {
    SauceRecord s = SauceRecord::Blank();
    s.dataType = 1;
    s.fileType = 1;
    s.tInfo1 = static_cast<uint16_t>(width);
    std::ofstream(In("wide.ans"), std::ios::binary) << std::string(static_cast<size_t>(width), 'x') << "\x1a"
                                                    << SauceBytes(s);
    const std::string lost = width == 81 ? "the column past them is left out" : "the 52 past them are left out";
    for (const char* out : {"wide.txt", "wide.htc"}) {
      Ran r = Tintbox({"convert", In("wide.ans"), In(out)});
      EXPECT_EQ(r.status, 0) << out;
      EXPECT_EQ(r.err, "tintbox: " + In(out) + ": the format holds 80 columns; " + lost + "\n");
    }
  }
}

TEST_F(CommandLineTest, ConvertGoesThroughEveryFormat) {
  // A picture with bright backgrounds, through XBin and binary text and
  // back to ANSI: the cells stay, and the ANSI file's record says iCE.
  std::ofstream(In("a.ans"), std::ios::binary) << "\x1b[1;33;104mhi\x1b[0m there\n\x1b[31mrow 2";
  ASSERT_EQ(Tintbox({"convert", In("a.ans"), In("b.xb")}).status, 0);
  ASSERT_EQ(Tintbox({"convert", In("b.xb"), In("c.bin")}).status, 0);
  ASSERT_EQ(Tintbox({"convert", In("c.bin"), In("d.ans")}).status, 0);
  Ran heart = Tintbox({"convert", In("d.ans"), In("e.htc")});
  EXPECT_EQ(heart.status, 0);
  EXPECT_NE(heart.err.find("written dark"), std::string::npos);

  PageGrid first, last;
  std::vector<std::string> notices;
  std::string reason;
  ASSERT_TRUE(ReadArtIntoPage("a.ans", ReadHostFile(dir / "a.ans"), first, notices, reason));
  std::string d = ReadHostFile(dir / "d.ans");
  ASSERT_TRUE(ReadArtIntoPage("d.ans", d, last, notices, reason));
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) {
      const Cell &a = first.At(c, r), &b = last.At(c, r);
      ASSERT_TRUE(a.character == b.character && a.fore == b.fore && a.back == b.back) << c << "," << r;
    }
  EXPECT_EQ(first.At(1, 1).back, 9);
  SaucedFile split = SplitSauce(d);
  ASSERT_TRUE(split.hasSauce);
  EXPECT_EQ(split.sauce.flags & SauceIceFlag, 1);
  EXPECT_EQ(split.sauce.dataType, 1);
  EXPECT_EQ(split.sauce.tInfo2, 2);
  EXPECT_EQ(split.sauce.fileSize, split.data.size());
}

// A PNG as rows of RGBA pixels.
struct Picture {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool BlankRow(unsigned y) const {
    for (unsigned x = 0; x < width; ++x)
      for (int k = 0; k < 3; ++k)
        if (rgba[(y * width + x) * 4 + k] != 0) return false;
    return true;
  }
};

bool ReadPng(const fs::path& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

TEST_F(CommandLineTest, AnsiloveRendersAConvertedPieceAsTheOriginal) {
  ASSERT_TRUE(fs::exists(Examples)) << "the ansilove package's examples are missing";
  int pieces = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Examples)) {
    if (entry.path().extension() != ".ans") continue;
    ++pieces;
    std::string name = entry.path().stem().string();
    fs::path copy = dir / (name + ".ANS");
    Ran r = Tintbox({"convert", entry.path().string(), copy.string()});
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    for (const auto& [ans, png] : {std::pair{entry.path(), dir / (name + "-original.png")}, std::pair{copy, dir / (name + "-copy.png")}}) {
      std::string command = "ansilove -q -o " + Quote(png.string()) + " " + Quote(ans.string()) + " >/dev/null 2>&1";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    Picture original, converted;
    ASSERT_TRUE(ReadPng(dir / (name + "-original.png"), original)) << name;
    ASSERT_TRUE(ReadPng(dir / (name + "-copy.png"), converted)) << name;
    ASSERT_EQ(original.width, converted.width) << name;
    unsigned common = std::min(original.height, converted.height);
    for (unsigned y = 0; y < common; ++y) {
      size_t row = static_cast<size_t>(y) * original.width * 4;
      ASSERT_TRUE(std::equal(original.rgba.begin() + static_cast<long>(row),
                             original.rgba.begin() + static_cast<long>(row + original.width * 4),
                             converted.rgba.begin() + static_cast<long>(row)))
          << name << ": pixel row " << y << " differs";
    }
    const Picture& taller = original.height > converted.height ? original : converted;
    for (unsigned y = common; y < taller.height; ++y) ASSERT_TRUE(taller.BlankRow(y)) << name << ": row " << y;
    // The piece's record comes along: title, author, group and font.
    SaucedFile before = SplitSauce(ReadHostFile(entry.path()));
    SaucedFile after = SplitSauce(ReadHostFile(copy));
    if (before.hasSauce) {
      ASSERT_TRUE(after.hasSauce) << name;
      EXPECT_EQ(after.sauce.title, before.sauce.title);
      EXPECT_EQ(after.sauce.author, before.sauce.author);
      EXPECT_EQ(after.sauce.group, before.sauce.group);
      EXPECT_EQ(after.sauce.fontName, before.sauce.fontName);
      EXPECT_EQ(after.sauce.flags & ~SauceIceFlag, before.sauce.flags & ~SauceIceFlag);
    }
  }
  EXPECT_GE(pieces, 3);
}

TEST_F(CommandLineTest, SaucePrintsARecordsFields) {
  SauceRecord s = SauceRecord::Blank();
  SetSauceText(s.title, "Caf\x82 at dusk");  // CP437 e acute
  SetSauceText(s.author, "mira");
  SetSauceText(s.group, "tide");
  SetSauceText(s.date, "19960412");
  s.dataType = 1;
  s.fileType = 1;
  s.tInfo1 = 132;
  s.tInfo2 = 50;
  s.flags = SauceIceFlag | 2 << 1 | 1 << 3;
  SetSauceFontName(s.fontName, "IBM VGA");
  s.comments = {std::string("one") + std::string(61, ' '), std::string("\x03two") + std::string(60, ' ')};
  std::ofstream(dir / "piece.ans", std::ios::binary) << "\x1b[0mhi\x1a" << SauceBytes(s);
  Ran r = Tintbox({"sauce", In("piece.ans")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Title:          Caf\u00e9 at dusk\n"
            "Author:         mira\n"
            "Group:          tide\n"
            "Date:           1996-04-12\n"
            "Version:        00\n"
            "File size:      0 bytes\n"
            "Type:           1/1 (character: ANSI)\n"
            "Width:          132 columns\n"
            "Height:         50 rows\n"
            "iCE colours:    on (bright backgrounds)\n"
            "Letter spacing: 9 pixels\n"
            "Aspect ratio:   legacy (stretched)\n"
            "Font name:      IBM VGA\n"
            "Comments:       2\n"
            "  one\n"
            "  \u2665two\n");

  std::ofstream(dir / "plain.txt") << "no record here";
  Ran none = Tintbox({"sauce", In("plain.txt")});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "no SAUCE record\n");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"sauce", In("missing.ans")},
                                                std::vector<std::string>{"sauce"},
                                                std::vector<std::string>{"sauce", "a", "b"},
                                                std::vector<std::string>{"--window", "sauce", "a"}}) {
    Ran bad = Tintbox(args);
    EXPECT_EQ(bad.status, 2) << args.back();
    EXPECT_EQ(bad.err.rfind("tintbox: ", 0), 0u) << bad.err;
  }
}

}  // namespace
}  // namespace tintbox::testing

namespace tintbox::testing {
namespace {

using test::TdfFont;

std::pair<uint8_t, uint8_t> P(int character, int attribute) {
  return {static_cast<uint8_t>(character), static_cast<uint8_t>(attribute)};
}

// The cell of a binary-text file of a width at a 0-based column and row.
std::pair<uint8_t, uint8_t> BinCell(const std::string& bin, int width, int column, int row) {
  size_t at = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 2;
  if (at + 1 >= bin.size()) return {0, 0};
  return {static_cast<uint8_t>(bin[at]), static_cast<uint8_t>(bin[at + 1])};
}

class LettersTest : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    TdfFont blocky{"Blocky", 1, 2, {{'H', 2, 2, "\xDB\xDB\r\xDB"}, {'I', 1, 3, "\xB1\r\r\xB1"}}, {}};
    TdfFont hues{"HUES", 2, 1, {{'H', 1, 1, std::string("\xDC\x4E", 2)}}, {}};
    TdfFont lines{"LINES", 0, 1, {{'O', 2, 1, "EF"}}, {}};
    std::ofstream(In("two.tdf"), std::ios::binary) << test::TdfFileBytes({blocky, hues, lines});
    std::ofstream(In("cut.tdf"), std::ios::binary) << test::TdfFileBytes({blocky}).substr(0, 50);
  }
};

TEST_F(LettersTest, TheTextTypedInTheFontIsWrittenCellByCell) {
  Ran r = Tintbox({"letters", In("two.tdf"), "HI? hi", In("out.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string bin = ReadHostFile(dir / "out.bin");
  // H at 0 (2 wide, spacing 1), I at 3, ? skipped, a space of the spacing, h at 6, i at 9.
  EXPECT_EQ(BinCell(bin, 10, 0, 0), P(0xDB, 0x07));
  EXPECT_EQ(BinCell(bin, 10, 1, 0), P(0xDB, 0x07));
  EXPECT_EQ(BinCell(bin, 10, 1, 1), P(' ', 0x07));  // transparent: the blank page
  EXPECT_EQ(BinCell(bin, 10, 3, 0), P(0xB1, 0x07));
  EXPECT_EQ(BinCell(bin, 10, 3, 2), P(0xB1, 0x07));
  EXPECT_EQ(BinCell(bin, 10, 6, 0), P(0xDB, 0x07));
  EXPECT_EQ(BinCell(bin, 10, 9, 2), P(0xB1, 0x07));
  EXPECT_EQ(BinCell(bin, 10, 8, 0), P(' ', 0x07));  // the spacing after h

  // Another font of the file by its name in any case, in its own colours;
  // an outline font in the style asked for.
  r = Tintbox({"letters", "--font", "hues", In("two.tdf"), "HH", In("out.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  bin = ReadHostFile(dir / "out.bin");
  EXPECT_EQ(BinCell(bin, 2, 0, 0), P(0xDC, 0x4E));
  EXPECT_EQ(BinCell(bin, 2, 1, 0), P(0xDC, 0x4E));
  r = Tintbox({"letters", "--font=LINES", "--outline", "16", In("two.tdf"), "O", In("out.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  bin = ReadHostFile(dir / "out.bin");
  EXPECT_EQ(BinCell(bin, 2, 0, 0), P(0xC9, 0x07));
  EXPECT_EQ(BinCell(bin, 2, 1, 0), P(0xBB, 0x07));
}

TEST_F(LettersTest, ThePageIsAsWideAsTheLine) {
  // 40 letters H, 2 columns and a spacing of 1 each: 119 columns.
  Ran r = Tintbox({"letters", In("two.tdf"), std::string(40, 'H'), In("out.xb")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string xb = ReadHostFile(dir / "out.xb");
  ASSERT_GE(xb.size(), 11u);
  EXPECT_EQ(static_cast<uint8_t>(xb[5]) | static_cast<uint8_t>(xb[6]) << 8, 119);  // the picture's width
}

TEST_F(LettersTest, AFontFileIsFoundByItsNameInTheFontFolders) {
  fs::create_directories(dir / "fonts" / "deep");
  fs::rename(In("two.tdf"), dir / "fonts" / "deep" / "Two.TDF");
  Ran r = Tintbox({"letters", "--fonts", In("fonts"), "two", "H", In("out.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(BinCell(ReadHostFile(dir / "out.bin"), 2, 0, 0), P(0xDB, 0x07));
  r = Tintbox({"letters", "--list", "two.tdf"}, "TINTBOX_FONTS=" + Quote(In("fonts")) + " ");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("HUES"), std::string::npos) << r.out;
}

TEST_F(LettersTest, ListTellsTheFontsTheirTypesAndCharacters) {
  Ran r = Tintbox({"letters", "--list", In("two.tdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "1  Blocky        block    spacing 1  2 characters: HI\n"
            "2  HUES          colour   spacing 0  1 character: H\n"
            "3  LINES         outline  spacing 0  1 character: O\n");
}

TEST_F(LettersTest, FailuresAreOneLineAndExitCode2) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"letters", In("none.tdf"), "HI", In("x.ans")}, "none.tdf: no such font file"},
      {{"letters", In("cut.tdf"), "HI", In("x.ans")}, "cut.tdf: the file ends inside the header of font 1"},
      {{"letters", "--font", "nope", In("two.tdf"), "HI", In("x.ans")}, "no font named nope; it holds Blocky, HUES, LINES"},
      {{"letters", In("two.tdf"), "HI", In("x.doc")}, "unknown output format"},
      {{"letters", In("two.tdf"), "HI"}, "letters takes a font file, a text and a file"},
      {{"letters", "--list"}, "--list takes one font file"},
      {{"letters", "--outline", "20", In("two.tdf"), "O", In("x.ans")}, "--outline takes an outline style from 1 to 19"},
      {{"--font", "x", "a.ans"}, "--font, --outline and --list go with letters"},
      {{"--fonts"}, "--fonts needs a folder"},
  };
  for (const Case& c : cases) {
    Ran r = Tintbox(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.ans"));
  }
}

TEST_F(CommandLineTest, WidePiecesConvertToWhatAnsiloveDrawsAtTheirWidth) {
  // Pieces as the scene draws them at 132 and 160 columns: full rows that
  // wrap at the record's width, a colour a row, and a record saying the width.
  for (int width : {132, 160, 40}) {
    SCOPED_TRACE(width);
    std::string data;
    for (int r = 1; r <= 30; ++r) {
      data += "\x1b[1;" + std::to_string(31 + r % 7) + "m";
      for (int c = 1; c <= width; ++c) data += c % 10 == 0 ? static_cast<char>('0' + c / 10 % 10) : static_cast<char>('a' + (c + r) % 26);
    }
    SauceRecord s = SauceRecord::Blank();
    SetSauceText(s.title, "wide");
    s.dataType = 1;
    s.fileType = 1;
    s.fileSize = static_cast<uint32_t>(data.size());
    s.tInfo1 = static_cast<uint16_t>(width);
    s.tInfo2 = 30;
    const std::string name = "w" + std::to_string(width);
    std::ofstream(dir / (name + ".ans"), std::ios::binary) << data << '\x1a' << SauceBytes(s);
    Ran r = Tintbox({"convert", In(name + ".ans"), In(name + "-copy.ans")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const std::string& file : {name, name + "-copy"}) {
      std::string command = "ansilove -S -q -o " + Quote(In(file + ".png")) + " " + Quote(In(file + ".ans")) + " >/dev/null 2>&1";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    Picture original, converted;
    ASSERT_TRUE(ReadPng(dir / (name + ".png"), original));
    ASSERT_TRUE(ReadPng(dir / (name + "-copy.png"), converted));
    EXPECT_EQ(original.width, static_cast<unsigned>(width) * 8);
    EXPECT_EQ(converted.width, original.width);
    EXPECT_EQ(converted.height, original.height);
    EXPECT_TRUE(converted.rgba == original.rgba);
    SaucedFile copy = SplitSauce(ReadHostFile(dir / (name + "-copy.ans")));
    ASSERT_TRUE(copy.hasSauce);
    EXPECT_EQ(copy.sauce.tInfo1, width);
    EXPECT_EQ(SauceText(copy.sauce.title), "wide");
  }
}

}  // namespace
}  // namespace tintbox::testing
