// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The joint's message table, shared by the reading and the writing of
// messages (net/MessageReading, net/MessageWriting): each type's name, whether
// its data is read field by field or kept whole and passed on, and its fields
// with their keys, in the order they are written.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "net/Messages.h"

namespace tintbox::net::table {

using Json = nlohmann::json;
// Encoded objects keep the table's order, as a reader of the frames expects.
using OrderedJson = nlohmann::ordered_json;

enum class Field : uint8_t {
  Id, X, Y, Block, Nick, Group, Pass, Text, Status,
  Title, Author, Comments, Value, FontName, Columns, Rows,
  Doc, Users, ChatHistory,
};

struct FieldUse {
  Field field;
  std::string_view key;
  bool required;
};

inline constexpr int MaxFields = 5;

// How a type's data passes: its own fields, or kept whole and passed on.
enum class Carries : uint8_t { Fields, Passed };

struct MessageKind {
  MessageType type;
  std::string_view name;
  Carries carries;
  std::array<FieldUse, MaxFields> fields;
};

inline constexpr FieldUse Id{Field::Id, "id", false};
inline constexpr FieldUse IdNeeded{Field::Id, "id", true};
inline constexpr FieldUse X{Field::X, "x", true};
inline constexpr FieldUse Y{Field::Y, "y", true};
inline constexpr FieldUse None{Field::Id, "", false};

// CONNECTED has two forms: the client's greeting and the server's welcome,
// which is the one with a canvas.
inline constexpr MessageKind Greeting{MessageType::Connected, "CONNECTED", Carries::Fields,
                               {{{Field::Nick, "nick", false}, {Field::Group, "group", false},
                                 {Field::Pass, "pass", false}, None, None}}};
inline constexpr MessageKind Welcome{MessageType::Connected, "CONNECTED", Carries::Fields,
                              {{IdNeeded, {Field::Doc, "doc", true}, {Field::Users, "users", false},
                                {Field::ChatHistory, "chat_history", false}, {Field::Status, "status", false}}}};

inline constexpr std::array<MessageKind, MessageTypeCount> Kinds = {{
    Greeting,
    {MessageType::Refused, "REFUSED", Carries::Fields, {}},
    {MessageType::Join, "JOIN", Carries::Fields,
     {{IdNeeded, {Field::Nick, "nick", false}, {Field::Group, "group", false}, {Field::Status, "status", false}, None}}},
    {MessageType::Leave, "LEAVE", Carries::Fields, {{IdNeeded, None, None, None, None}}},
    {MessageType::Cursor, "CURSOR", Carries::Fields, {{Id, X, Y, None, None}}},
    {MessageType::Selection, "SELECTION", Carries::Fields, {{Id, X, Y, None, None}}},
    {MessageType::ResizeSelection, "RESIZE_SELECTION", Carries::Passed, {}},
    {MessageType::Operation, "OPERATION", Carries::Fields, {{Id, X, Y, None, None}}},
    {MessageType::HideCursor, "HIDE_CURSOR", Carries::Fields, {{Id, None, None, None, None}}},
    {MessageType::Draw, "DRAW", Carries::Fields, {{Id, X, Y, {Field::Block, "block", true}, None}}},
    {MessageType::Chat, "CHAT", Carries::Fields,
     {{Id, {Field::Nick, "nick", true}, {Field::Group, "group", false}, {Field::Text, "text", true}, None}}},
    {MessageType::Status, "STATUS", Carries::Fields, {{Id, {Field::Status, "status", true}, None, None, None}}},
    {MessageType::Sauce, "SAUCE", Carries::Fields,
     {{Id, {Field::Title, "title", true}, {Field::Author, "author", true}, {Field::Group, "group", true},
       {Field::Comments, "comments", true}}}},
    {MessageType::IceColors, "ICE_COLORS", Carries::Fields, {{Id, {Field::Value, "value", true}, None, None, None}}},
    {MessageType::Use9pxFont, "USE_9PX_FONT", Carries::Fields,
     {{Id, {Field::Value, "value", true}, None, None, None}}},
    {MessageType::ChangeFont, "CHANGE_FONT", Carries::Fields,
     {{Id, {Field::FontName, "font_name", true}, None, None, None}}},
    {MessageType::SetCanvasSize, "SET_CANVAS_SIZE", Carries::Fields,
     {{Id, {Field::Columns, "columns", true}, {Field::Rows, "rows", true}, None, None}}},
    {MessageType::PasteAsSelection, "PASTE_AS_SELECTION", Carries::Passed, {}},
    {MessageType::Rotate, "ROTATE", Carries::Passed, {}},
    {MessageType::FlipX, "FLIP_X", Carries::Passed, {}},
    {MessageType::FlipY, "FLIP_Y", Carries::Passed, {}},
    {MessageType::SetBackground, "SET_BG", Carries::Passed, {}},
}};

inline const MessageKind& KindOf(MessageType type, bool welcome) {
  return type == MessageType::Connected && welcome ? Welcome : Kinds[static_cast<size_t>(type)];
}

}  // namespace tintbox::net::table
