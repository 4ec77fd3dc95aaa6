// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The joint protocol's messages: text frames holding {"type": N, "data": {...}}.
// Each type's fields are listed once, in the message table; decoding and
// encoding both walk it, so a field is read and written under one name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox::net {

enum class MessageType : uint8_t {
  Connected = 0,
  Refused = 1,
  Join = 2,
  Leave = 3,
  Cursor = 4,
  Selection = 5,
  ResizeSelection = 6,
  Operation = 7,
  HideCursor = 8,
  Draw = 9,
  Chat = 10,
  Status = 11,
  Sauce = 12,
  IceColors = 13,
  Use9pxFont = 14,
  ChangeFont = 15,
  SetCanvasSize = 16,
  PasteAsSelection = 17,
  Rotate = 18,
  FlipX = 19,
  FlipY = 20,
  SetBackground = 21,
};
constexpr int MessageTypeCount = 22;

// What a user is doing, as STATUS and JOIN carry it.
enum class UserStatus : uint8_t { Active = 0, Idle = 1, Away = 2, Web = 3 };

// One cell of a canvas: the CP437 code and its two colours (0..15).
struct Block {
  uint8_t code = 0x20;
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Block&) const = default;
};

// Larger canvases are refused whatever the page can hold: the runs of a
// canvas this size already take tens of megabytes of text.
constexpr int MaxCanvasColumns = 4000;
constexpr int MaxCanvasRows = 10000;
constexpr size_t MaxCanvasCells = 4'000'000;

// The font of a canvas that names none: the VGA's own.
constexpr std::string_view VgaFontName = "IBM VGA";

// A joint's canvas and its record. The palette and the c64 background are
// kept as the JSON text they came in, and passed on unchanged.
struct Canvas {
  int columns = 80;
  int rows = 25;
  std::string title, author, group, date, comments;
  std::string fontName{VgaFontName};
  bool iceColors = false;
  bool use9pxFont = false;
  std::string paletteJson;       // empty: none sent
  std::string c64BackgroundJson;  // empty: none sent
  std::vector<Block> cells;  // rows * columns, row by row
  bool operator==(const Canvas&) const = default;
};

// Someone in the joint; a watcher has no nick.
struct User {
  int id = -1;
  std::optional<std::string> nick;
  std::string group;
  UserStatus status = UserStatus::Active;
  bool operator==(const User&) const = default;
};

struct ChatLine {
  int id = -1;
  std::string nick, group, text;
  int64_t time = 0;  // milliseconds since 1970, as the server stamped it; 0 when none
  bool operator==(const ChatLine&) const = default;
};

// Every field any message carries; the table says which a type has.
struct Message {
  MessageType type = MessageType::Refused;
  int id = -1;  // the sender, or the user it is about; -1 when not given
  int x = 0, y = 0;
  Block block;
  std::optional<std::string> nick;  // CONNECTED from a watcher has none
  std::string group, pass, text;
  UserStatus status = UserStatus::Active;
  std::string title, author, comments;
  bool value = false;
  std::string fontName;
  int columns = 0, rows = 0;
  std::optional<Canvas> doc;  // CONNECTED from the server
  std::vector<User> users;
  std::vector<ChatLine> chatHistory;
  // The data of a type whose fields this program does not use (a selection
  // pasted, a rotation...), kept as JSON text so that it can be passed on.
  std::string passedData;
};

// Why a frame was not taken.
enum class DecodeError : uint8_t {
  None,
  NotJson,
  NotAMessage,   // not an object with a numeric type and an object for data
  UnknownType,
  MissingField,  // a field the type needs is absent or of the wrong kind
  OutOfRange,    // a number outside what its field can hold
  BadCanvas,     // runs that do not cover the canvas, or a canvas too large
  TooDeep,       // arrays and objects nested deeper than any message needs
};

std::string_view DecodeErrorText(DecodeError error);
std::string_view MessageTypeName(MessageType type);

// Decodes one text frame. On failure error says why and the message is unset.
std::optional<Message> DecodeMessage(std::string_view frame, DecodeError* error = nullptr);
// The text frame of a message: the fields its type carries, in table order.
std::string EncodeMessage(const Message& message);

// The runs of one of the canvas's three layers, as compressed_data has them:
// [value, repeat], a run of n equal values having repeat n - 1.
using Run = std::pair<int, int>;
struct CompressedCanvas {
  std::vector<Run> code, fg, bg;
};
CompressedCanvas CompressCells(const std::vector<Block>& cells);
// The cells the runs stand for, or nothing when the three layers do not each
// cover exactly `count` cells or hold a value out of range.
std::optional<std::vector<Block>> ExpandCells(const CompressedCanvas& runs, size_t count);

}  // namespace tintbox::net
