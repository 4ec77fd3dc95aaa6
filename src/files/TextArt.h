#pragma once
// A picture of character cells as the art files hold it: 80 columns by any
// number of rows, each cell a CP437 character with a foreground 0..15 and a
// background 0..15 (the attribute's high nibble: with bright backgrounds on,
// 8..15 are the bright colours; with them off, bit 3 is blink). The readers
// fill it and the binary writers read it, so that each can be tried alone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox {

constexpr int ArtColumns = 80;
// The tallest picture kept; rows past it are cut off.
constexpr int ArtMaxRows = 9999;
// What every reader, load and open says of a file taller than that.
constexpr std::string_view TooManyRowsMessage = "The file has over 9999 rows; only those are loaded.";

struct ArtCell {
  uint8_t character = 0x20;
  uint8_t fore = 7;
  uint8_t back = 0;
  bool operator==(const ArtCell&) const = default;
};

struct TextArt {
  int rows = 0;  // rows 1..rows hold what the file reached
  std::vector<ArtCell> cells;  // row by row, ArtColumns a row
  bool brightBackgrounds = false;  // backgrounds 8..15 are bright, not blinking
  // Things the picture could not keep, one line each, for the status line.
  std::vector<std::string> notices;

  // Zero-based column, one-based row. Rows are added blank as needed.
  ArtCell& At(int column0, int row);
  const ArtCell& At(int column0, int row) const;
  // Makes sure rows 1..row exist; false past ArtMaxRows.
  bool Reach(int row);
  void Clear();
};

// A blank cell: a space in Lightgray on Black.
inline bool IsBlankArtCell(const ArtCell& c) { return c.character == 0x20 && c.fore == 7 && c.back == 0; }

}  // namespace tintbox
