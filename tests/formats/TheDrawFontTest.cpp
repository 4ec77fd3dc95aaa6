// SPDX-License-Identifier: GPL-2.0-or-later
#include "formats/TheDrawFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TheDrawFontFile.h"

namespace tintbox {
namespace {

using test::TdfFileBytes;
using test::TdfFont;

// A row of a glyph as text: a character for each opaque cell, "." for a
// transparent one.
std::string RowText(const TheDrawGlyph& g, int row) {
  std::string text;
  for (int c = 0; c < g.columns; ++c) {
    const TheDrawCell& cell = g.At(c, row);
    text += cell.opaque ? static_cast<char>(cell.character) : '.';
  }
  return text;
}

std::vector<TheDrawFont> Read(const std::string& bytes) {
  std::vector<TheDrawFont> fonts;
  std::string reason;
  EXPECT_TRUE(ReadTheDrawFonts(bytes, fonts, reason)) << reason;
  return fonts;
}

std::string Fault(const std::string& bytes) {
  std::vector<TheDrawFont> fonts;
  std::string reason;
  EXPECT_FALSE(ReadTheDrawFonts(bytes, fonts, reason));
  EXPECT_TRUE(fonts.empty());
  return reason;
}

TEST(TheDrawFontTest, ABlockFontsGlyphsCellByCell) {
  TdfFont font{"BLOCKY", 1, 3, {{'A', 4, 3, "\xDB\xDB\r\xDB \xDB\r\xDB"}, {'!', 1, 1, "\xFF"}}, {}};
  auto fonts = Read(TdfFileBytes({font}));
  ASSERT_EQ(fonts.size(), 1u);
  const TheDrawFont& f = fonts[0];
  EXPECT_EQ(f.name, "BLOCKY");
  EXPECT_EQ(f.type, TheDrawFontType::Block);
  EXPECT_EQ(f.spacing, 2);  // stored one more
  const TheDrawGlyph* a = f.Glyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width, 4);
  EXPECT_EQ(a->height, 3);
  ASSERT_EQ(a->columns, 4);
  ASSERT_EQ(a->rows, 3);
  // Past a row's end the cells are transparent; a space inside a row is not.
  EXPECT_EQ(RowText(*a, 0), "\xDB\xDB..");
  EXPECT_EQ(RowText(*a, 1), "\xDB \xDB.");
  EXPECT_EQ(RowText(*a, 2), "\xDB...");
  EXPECT_EQ(RowText(*f.Glyph('!'), 0), "\xFF");  // the hard blank is a cell of its own
  // The characters the font does not have.
  for (uint8_t c : {'B', 'a', ' ', '~', '\x7f', '\x20'}) EXPECT_FALSE(f.Has(c)) << c;
}

TEST(TheDrawFontTest, AColourFontsCellsCarryTheirAttributesWhateverTheirValue) {
  // Attribute bytes that look like a row end, the glyph's end and a descender mark.
  std::string cells = std::string("\xDC\x0D" "A\x00", 4) + "\r" + std::string("&" "B\x26" "C\x1F", 5);
  TdfFont font{"HUES", 2, 1, {{'Q', 3, 2, cells}}, {}};
  auto fonts = Read(TdfFileBytes({font}));
  ASSERT_EQ(fonts.size(), 1u);
  const TheDrawGlyph* q = fonts[0].Glyph('Q');
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->columns, 3);
  ASSERT_EQ(q->rows, 2);
  EXPECT_EQ(q->At(0, 0).character, 0xDC);
  EXPECT_EQ(q->At(0, 0).attribute, 0x0D);
  EXPECT_EQ(q->At(1, 0).character, 'A');
  EXPECT_EQ(q->At(1, 0).attribute, 0x00);
  EXPECT_FALSE(q->At(2, 0).opaque);
  // A "&" is one byte in a colour font too, with no colour: a transparent
  // cell here, and the next byte starts a cell of its own.
  EXPECT_FALSE(q->At(0, 1).opaque);
  EXPECT_EQ(q->At(1, 1).character, 'B');
  EXPECT_EQ(q->At(1, 1).attribute, 0x26);
  EXPECT_EQ(q->At(2, 1).character, 'C');
  EXPECT_EQ(q->At(2, 1).attribute, 0x1F);
}

TEST(TheDrawFontTest, AnOutlineFontKeepsItsLettersForTheStyleAndItsFillersTransparent) {
  TdfFont font{"LINES", 0, 1, {{'O', 3, 2, "EAF\r@KL"}}, {}};
  auto fonts = Read(TdfFileBytes({font}));
  const TheDrawGlyph* o = fonts.at(0).Glyph('O');
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(fonts[0].type, TheDrawFontType::Outline);
  EXPECT_EQ(RowText(*o, 0), "EAF");
  EXPECT_EQ(RowText(*o, 1), ".KL");
}

TEST(TheDrawFontTest, DescendersHangBelowTheHeightAndTheirMarkIsNotDrawn) {
  TdfFont font{"DESC", 1, 1, {{'g', 2, 2, "gg\rgg\r g&\rg&"}, {'h', 2, 3, "h\r\rhh\r"}}, {}};
  auto fonts = Read(TdfFileBytes({font}));
  const TheDrawGlyph* g = fonts.at(0).Glyph('g');
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->height, 2);
  ASSERT_EQ(g->rows, 4);
  EXPECT_EQ(RowText(*g, 2), " g");
  EXPECT_EQ(RowText(*g, 3), "g.");
  // An empty row inside a glyph is a row; a row end before the glyph's end adds none.
  const TheDrawGlyph* h = fonts[0].Glyph('h');
  ASSERT_EQ(h->rows, 3);
  EXPECT_EQ(RowText(*h, 1), "..");
  EXPECT_EQ(RowText(*h, 2), "hh");
}

TEST(TheDrawFontTest, WideGlyphsUpToThePageAndRowsPastTheWidthWidenTheBox) {
  std::string row(80, '\xDB');
  TdfFont font{"WIDE", 1, 1, {{'W', 80, 1, row}, {'x', 2, 1, "xxxx"}}, {}};
  auto fonts = Read(TdfFileBytes({font}));
  EXPECT_EQ(fonts.at(0).Glyph('W')->columns, 80);
  const TheDrawGlyph* x = fonts[0].Glyph('x');
  EXPECT_EQ(x->width, 2);  // the next letter still starts where the file says
  EXPECT_EQ(x->columns, 4);
}

TEST(TheDrawFontTest, CharactersThatShareTheirBytesShareOneGlyph) {
  TdfFont font{"SHARE", 1, 1, {{'A', 1, 1, "A"}}, {{'a', 'A'}, {'4', 'A'}}};
  auto fonts = Read(TdfFileBytes({font}));
  const TheDrawFont& f = fonts.at(0);
  EXPECT_EQ(f.glyphs.size(), 1u);
  EXPECT_EQ(f.Glyph('a'), f.Glyph('A'));
  EXPECT_EQ(f.Glyph('4'), f.Glyph('A'));
}

TEST(TheDrawFontTest, AFileOfSeveralFontsAndTheEndingsAFileMayHave) {
  TdfFont one{"ONE", 1, 1, {{'A', 1, 1, "1"}}, {}};
  TdfFont two{"TWO", 2, 2, {{'A', 1, 1, std::string("2\x4E", 2)}}, {}};
  TdfFont three{"THREE", 0, 1, {{'A', 1, 1, "A"}}, {}};
  std::string file = TdfFileBytes({one, two, three});
  for (const std::string& ending : {std::string(), std::string(1, '\0'), std::string("\x1aSAUCE00") + std::string(120, ' '),
                                    std::string(1, '\0') + "\x1aSAUCE00"}) {
    auto fonts = Read(file + ending);
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0].name, "ONE");
    EXPECT_EQ(fonts[1].name, "TWO");
    EXPECT_EQ(fonts[1].type, TheDrawFontType::Color);
    EXPECT_EQ(fonts[1].Glyph('A')->At(0, 0).attribute, 0x4E);
    EXPECT_EQ(fonts[2].type, TheDrawFontType::Outline);
  }
  // Fonts written by other programs, with no 0x00 after each font's data or
  // one outside it, read the same.
  std::string loose = test::TdfFileMark + test::TdfFontBytes(one) + test::TdfFontBytes(two);
  EXPECT_EQ(Read(loose).size(), 2u);
  std::string apart = test::TdfFileMark + test::TdfFontBytes(one) + std::string(1, '\0') + test::TdfFontBytes(two);
  EXPECT_EQ(Read(apart).size(), 2u);
}

TEST(TheDrawFontTest, NamesAreTheirLengthAtMostTwelveWithoutPadding) {
  TdfFont font{"NAME", 1, 1, {}, {}};
  std::string file = TdfFileBytes({font});
  file[24] = 20;  // longer than the 12 bytes there are
  file.replace(25, 12, std::string("ABCDEFGHIJKL"));
  EXPECT_EQ(Read(file).at(0).name, "ABCDEFGHIJKL");
  file[24] = 6;
  file.replace(25, 6, std::string("AB\0\0CD", 6));
  EXPECT_EQ(Read(file).at(0).name, "ABCD");
}

TEST(TheDrawFontTest, BadFilesAreRefusedWithTheirReason) {
  TdfFont good{"GOOD", 1, 1, {{'A', 2, 1, "AA"}, {'B', 1, 1, "B"}}, {}};
  TdfFont colour{"COLOUR", 2, 1, {{'A', 1, 1, std::string("A\x07", 2)}}, {}};
  std::string file = TdfFileBytes({good});
  const size_t header = 20, data = 20 + 213;
  auto withByte = [](std::string s, size_t at, char value) {
    s[at] = value;
    return s;
  };
  auto withWord = [](std::string s, size_t at, unsigned value) {
    s[at] = static_cast<char>(value & 0xFF);
    s[at + 1] = static_cast<char>(value >> 8);
    return s;
  };
  std::string cutColour = TdfFileBytes({colour});
  cutColour = withWord(cutColour, header + 23, 3);  // the data ends after the character
  cutColour.resize(data + 3);
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"empty", "", "not a TheDraw font file"},
      {"an ANSI picture", "\x1b[0;1;33mHello", "not a TheDraw font file"},
      {"the mark cut", test::TdfFileMark.substr(0, 12), "not a TheDraw font file"},
      {"the mark alone", test::TdfFileMark, "holds no fonts"},
      {"no font mark", test::TdfFileMark + "hello", "holds no font: its first font does not begin"},
      {"header cut", file.substr(0, header + 100), "ends inside the header of font 1"},
      {"data cut", file.substr(0, file.size() - 1), "font 1 (\"GOOD\") has 9 bytes of glyphs, but the file ends after 8"},
      {"data size past the end", withWord(file, header + 23, 0xFFFE), "has 65534 bytes of glyphs"},
      {"offset past the data", withWord(file, header + 25 + 2 * ('B' - '!'), 9),
       "the glyph of \"B\" in font 1 (\"GOOD\") starts at byte 9, past the end of the font's 9 bytes"},
      {"type 3", withByte(file, header + 21, 3), "is of type 3; TheDraw fonts are outline (0), block (1) or colour (2)"},
      {"too wide", withByte(file, data, 81), "the glyph of \"A\" in font 1 (\"GOOD\") is 81 columns wide; the page has 80"},
      {"too tall", withByte(file, data + 1, 25), "is 25 rows tall; at most 24 fit"},
      {"a row too long", TdfFileBytes({TdfFont{"LONG", 1, 1, {{'A', 1, 1, std::string(81, 'x')}}, {}}}),
       "is 81 columns wide"},
      {"too many rows", TdfFileBytes({TdfFont{"ROWS", 1, 1, {{'A', 1, 1, std::string(24, '\r') + "x"}}, {}}}),
       "is 25 rows tall"},
      {"a colour cell cut", cutColour, "is cut off inside a cell: its colour byte is missing"},
      {"a glyph header cut", withWord(file, header + 25, 8), "the glyph of \"!\" in font 1 (\"GOOD\") is cut off"},
      {"junk after the font", file + "junk", "bytes after font 1 that are not a font: font 2 does not begin"},
      {"a second font cut", file + test::TdfFontBytes(good).substr(0, 40), "ends inside the header of font 2"},
  };
  for (const Case& c : cases) {
    std::string reason = Fault(c.bytes);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
  }
}

TEST(TheDrawFontTest, EveryCutOfAFileIsRefusedUnlessItEndsBetweenFonts) {
  TdfFont one{"ONE", 2, 1, {{'A', 2, 2, std::string("a\x01" "b\x02\rc\x03", 8)}, {'B', 1, 1, std::string("d\x04", 2)}}, {}};
  TdfFont two{"TWO", 1, 1, {{'A', 1, 1, "A"}}, {}};
  std::string file = TdfFileBytes({one, two});
  size_t firstEnd = 20 + test::TdfFontBytes(one, true).size();
  for (size_t n = 0; n < file.size(); ++n) {
    std::vector<TheDrawFont> fonts;
    std::string reason;
    // Copied, so that a read past the cut is a read past the buffer.
    std::string cut = file.substr(0, n);
    bool ok = ReadTheDrawFonts(cut, fonts, reason);
    EXPECT_EQ(ok, n == firstEnd) << n << ": " << reason;
    if (ok) {
      EXPECT_EQ(fonts.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace tintbox
