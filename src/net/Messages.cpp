// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/Messages.h"

#include <array>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "console/Colors.h"

namespace tintbox::net {

namespace {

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

constexpr int MaxFields = 5;

// How a type's data passes: its own fields, or kept whole and passed on.
enum class Carries : uint8_t { Fields, Passed };

struct MessageKind {
  MessageType type;
  std::string_view name;
  Carries carries;
  std::array<FieldUse, MaxFields> fields;
};

constexpr FieldUse Id{Field::Id, "id", false};
constexpr FieldUse IdNeeded{Field::Id, "id", true};
constexpr FieldUse X{Field::X, "x", true};
constexpr FieldUse Y{Field::Y, "y", true};
constexpr FieldUse None{Field::Id, "", false};

// CONNECTED has two forms: the client's greeting and the server's welcome,
// which is the one with a canvas.
constexpr MessageKind Greeting{MessageType::Connected, "CONNECTED", Carries::Fields,
                               {{{Field::Nick, "nick", false}, {Field::Group, "group", false},
                                 {Field::Pass, "pass", false}, None, None}}};
constexpr MessageKind Welcome{MessageType::Connected, "CONNECTED", Carries::Fields,
                              {{IdNeeded, {Field::Doc, "doc", true}, {Field::Users, "users", false},
                                {Field::ChatHistory, "chat_history", false}, {Field::Status, "status", false}}}};

constexpr std::array<MessageKind, MessageTypeCount> Kinds = {{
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

const MessageKind& KindOf(MessageType type, bool welcome) {
  return type == MessageType::Connected && welcome ? Welcome : Kinds[static_cast<size_t>(type)];
}

// A JSON number that is a whole number within [low, high].
bool ReadInteger(const Json& j, int64_t low, int64_t high, int64_t& out) {
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    out = j.get<int64_t>();
  } else {
    return false;
  }
  return out >= low && out <= high;
}

struct Reader {
  DecodeError error = DecodeError::None;

  bool Fail(DecodeError e) {
    if (error == DecodeError::None) error = e;
    return false;
  }
  // A present field of the wrong kind is a missing one; a number out of its
  // range is out of range.
  bool Int(const Json& j, int64_t low, int64_t high, int& out) {
    if (!j.is_number_integer()) return Fail(DecodeError::MissingField);
    int64_t v;
    if (!ReadInteger(j, low, high, v)) return Fail(DecodeError::OutOfRange);
    out = static_cast<int>(v);
    return true;
  }
  bool Text(const Json& j, std::string& out) {
    if (!j.is_string()) return Fail(DecodeError::MissingField);
    out = j.get_ref<const std::string&>();
    return true;
  }
  bool Bool(const Json& j, bool& out) {
    if (!j.is_boolean()) return Fail(DecodeError::MissingField);
    out = j.get<bool>();
    return true;
  }
  bool Status(const Json& j, UserStatus& out) {
    int v;
    if (!Int(j, 0, static_cast<int>(UserStatus::Web), v)) return false;
    out = static_cast<UserStatus>(v);
    return true;
  }
  bool Byte(const Json& j, int high, uint8_t& out) {
    int v;
    if (!Int(j, 0, high, v)) return false;
    out = static_cast<uint8_t>(v);
    return true;
  }
  bool ReadBlock(const Json& j, Block& out) {
    if (!j.is_object()) return Fail(DecodeError::MissingField);
    auto code = j.find("code"), fg = j.find("fg"), bg = j.find("bg");
    if (code == j.end() || fg == j.end() || bg == j.end()) return Fail(DecodeError::MissingField);
    return Byte(*code, 255, out.code) && Byte(*fg, TextColorCount - 1, out.fg) && Byte(*bg, TextColorCount - 1, out.bg);
  }
  // An optional text of an object: absent or null leaves it as it was.
  bool OptionalText(const Json& j, std::string_view key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    return Text(*it, out);
  }
  bool OptionalBool(const Json& j, std::string_view key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    return Bool(*it, out);
  }
  bool Runs(const Json& j, int high, size_t count, std::vector<Run>& out) {
    if (!j.is_array()) return Fail(DecodeError::BadCanvas);
    size_t covered = 0;
    out.reserve(j.size());
    for (const Json& run : j) {
      int64_t value, repeat;
      if (!run.is_array() || run.size() != 2 || !ReadInteger(run[0], 0, high, value) ||
          !ReadInteger(run[1], 0, static_cast<int64_t>(count), repeat))
        return Fail(DecodeError::BadCanvas);
      covered += static_cast<size_t>(repeat) + 1;
      if (covered > count) return Fail(DecodeError::BadCanvas);
      out.emplace_back(static_cast<int>(value), static_cast<int>(repeat));
    }
    if (covered != count) return Fail(DecodeError::BadCanvas);
    return true;
  }
  bool ReadCanvas(const Json& j, Canvas& out) {
    if (!j.is_object()) return Fail(DecodeError::MissingField);
    auto columns = j.find("columns"), rows = j.find("rows"), data = j.find("compressed_data");
    if (columns == j.end() || rows == j.end() || data == j.end()) return Fail(DecodeError::MissingField);
    if (!Int(*columns, 1, MaxCanvasColumns, out.columns) || !Int(*rows, 1, MaxCanvasRows, out.rows)) return false;
    const size_t count = static_cast<size_t>(out.columns) * static_cast<size_t>(out.rows);
    if (count > MaxCanvasCells) return Fail(DecodeError::BadCanvas);
    if (!OptionalText(j, "title", out.title) || !OptionalText(j, "author", out.author) ||
        !OptionalText(j, "group", out.group) || !OptionalText(j, "date", out.date) ||
        !OptionalText(j, "comments", out.comments) || !OptionalText(j, "font_name", out.fontName) ||
        !OptionalBool(j, "ice_colors", out.iceColors) || !OptionalBool(j, "use_9px_font", out.use9pxFont))
      return false;
    if (auto p = j.find("palette"); p != j.end() && !p->is_null()) out.paletteJson = p->dump(-1, ' ', false, Json::error_handler_t::replace);
    if (auto c = j.find("c64_background"); c != j.end() && !c->is_null()) out.c64BackgroundJson = c->dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!data->is_object()) return Fail(DecodeError::BadCanvas);
    auto code = data->find("code"), fg = data->find("fg"), bg = data->find("bg");
    if (code == data->end() || fg == data->end() || bg == data->end()) return Fail(DecodeError::BadCanvas);
    CompressedCanvas runs;
    if (!Runs(*code, 255, count, runs.code) || !Runs(*fg, TextColorCount - 1, count, runs.fg) ||
        !Runs(*bg, TextColorCount - 1, count, runs.bg))
      return false;
    auto cells = ExpandCells(runs, count);
    if (!cells) return Fail(DecodeError::BadCanvas);
    out.cells = std::move(*cells);
    return true;
  }
  bool ReadUser(const Json& j, User& out) {
    if (!j.is_object()) return Fail(DecodeError::MissingField);
    auto id = j.find("id");
    if (id == j.end()) return Fail(DecodeError::MissingField);
    if (!Int(*id, 0, std::numeric_limits<int>::max(), out.id)) return false;
    if (auto n = j.find("nick"); n != j.end() && !n->is_null()) {
      out.nick.emplace();
      if (!Text(*n, *out.nick)) return false;
    }
    if (!OptionalText(j, "group", out.group)) return false;
    if (auto s = j.find("status"); s != j.end() && !s->is_null()) return Status(*s, out.status);
    return true;
  }
  bool ReadChatLine(const Json& j, ChatLine& out) {
    if (!j.is_object()) return Fail(DecodeError::MissingField);
    auto id = j.find("id");
    if (id == j.end() || !Int(*id, 0, std::numeric_limits<int>::max(), out.id)) return Fail(DecodeError::MissingField);
    if (!OptionalText(j, "nick", out.nick) || !OptionalText(j, "group", out.group) || !OptionalText(j, "text", out.text))
      return false;
    if (auto t = j.find("time"); t != j.end() && t->is_number()) out.time = static_cast<int64_t>(t->get<double>());
    return true;
  }
  template <typename T, typename F>
  bool List(const Json& j, std::vector<T>& out, F read) {
    if (!j.is_array()) return Fail(DecodeError::MissingField);
    out.reserve(j.size());
    for (const Json& item : j) {
      T value;
      if (!(this->*read)(item, value)) return false;
      out.push_back(std::move(value));
    }
    return true;
  }

  bool ReadField(Field field, const Json& j, Message& m) {
    switch (field) {
      case Field::Id: return Int(j, 0, std::numeric_limits<int>::max(), m.id);
      case Field::X: return Int(j, 0, MaxCanvasColumns - 1, m.x);
      case Field::Y: return Int(j, 0, MaxCanvasRows - 1, m.y);
      case Field::Block: return ReadBlock(j, m.block);
      case Field::Nick: m.nick.emplace(); return Text(j, *m.nick);
      case Field::Group: return Text(j, m.group);
      case Field::Pass: return Text(j, m.pass);
      case Field::Text: return Text(j, m.text);
      case Field::Status: return Status(j, m.status);
      case Field::Title: return Text(j, m.title);
      case Field::Author: return Text(j, m.author);
      case Field::Comments: return Text(j, m.comments);
      case Field::Value: return Bool(j, m.value);
      case Field::FontName: return Text(j, m.fontName);
      case Field::Columns: return Int(j, 1, MaxCanvasColumns, m.columns);
      case Field::Rows: return Int(j, 1, MaxCanvasRows, m.rows);
      case Field::Doc: m.doc.emplace(); return ReadCanvas(j, *m.doc);
      case Field::Users: return List(j, m.users, &Reader::ReadUser);
      case Field::ChatHistory: return List(j, m.chatHistory, &Reader::ReadChatLine);
    }
    return Fail(DecodeError::MissingField);
  }
};

OrderedJson BlockJson(const Block& b) { return OrderedJson{{"code", b.code}, {"fg", b.fg}, {"bg", b.bg}}; }

OrderedJson RunsJson(const std::vector<Run>& runs) {
  OrderedJson out = OrderedJson::array();
  for (const Run& r : runs) out.push_back(OrderedJson::array({r.first, r.second}));
  return out;
}

// Kept JSON text that was made by this program from a parsed value.
OrderedJson Kept(const std::string& text) { return OrderedJson::parse(text, nullptr, false); }

// The palette a canvas with none of its own has: the VGA's, in the 0..63
// steps of its colour registers.
OrderedJson VgaPaletteJson() {
  OrderedJson out = OrderedJson::array();
  for (const RgbColor& c : VgaPalette)
    out.push_back({{"r", int{SixBitChannel(c.red)}}, {"g", int{SixBitChannel(c.green)}}, {"b", int{SixBitChannel(c.blue)}}});
  return out;
}

OrderedJson CanvasJson(const Canvas& c) {
  CompressedCanvas runs = CompressCells(c.cells);
  OrderedJson out;
  out["columns"] = c.columns;
  out["rows"] = c.rows;
  out["title"] = c.title;
  out["author"] = c.author;
  out["group"] = c.group;
  out["date"] = c.date;
  out["palette"] = c.paletteJson.empty() ? VgaPaletteJson() : Kept(c.paletteJson);
  out["font_name"] = c.fontName;
  out["ice_colors"] = c.iceColors;
  out["use_9px_font"] = c.use9pxFont;
  out["comments"] = c.comments;
  out["compressed_data"] = {{"code", RunsJson(runs.code)}, {"fg", RunsJson(runs.fg)}, {"bg", RunsJson(runs.bg)}};
  if (!c.c64BackgroundJson.empty()) out["c64_background"] = Kept(c.c64BackgroundJson);
  return out;
}

OrderedJson UserJson(const User& u) {
  OrderedJson out;
  out["id"] = u.id;
  if (u.nick) {  // a watcher has neither
    out["nick"] = *u.nick;
    out["group"] = u.group;
  }
  out["status"] = static_cast<int>(u.status);
  return out;
}

OrderedJson ChatLineJson(const ChatLine& l) {
  OrderedJson out{{"id", l.id}, {"nick", l.nick}, {"group", l.group}, {"text", l.text}};
  if (l.time != 0) out["time"] = l.time;
  return out;
}

// Writes one field; false for an optional one that has nothing to say.
bool WriteField(Field field, const Message& m, OrderedJson& out) {
  // A watcher is welcomed with the canvas alone.
  const bool watcherWelcome = m.type == MessageType::Connected && m.status == UserStatus::Web;
  switch (field) {
    case Field::Id: if (m.id < 0) return false; out = m.id; return true;
    case Field::X: out = m.x; return true;
    case Field::Y: out = m.y; return true;
    case Field::Block: out = BlockJson(m.block); return true;
    case Field::Nick: if (!m.nick) return false; out = *m.nick; return true;
    case Field::Group: out = m.group; return true;
    case Field::Pass: out = m.pass; return true;
    case Field::Text: out = m.text; return true;
    case Field::Status: if (watcherWelcome) return false; out = static_cast<int>(m.status); return true;
    case Field::Title: out = m.title; return true;
    case Field::Author: out = m.author; return true;
    case Field::Comments: out = m.comments; return true;
    case Field::Value: out = m.value; return true;
    case Field::FontName: out = m.fontName; return true;
    case Field::Columns: out = m.columns; return true;
    case Field::Rows: out = m.rows; return true;
    case Field::Doc: if (!m.doc) return false; out = CanvasJson(*m.doc); return true;
    case Field::Users:
      if (watcherWelcome) return false;
      out = OrderedJson::array();
      for (const User& u : m.users) out.push_back(UserJson(u));
      return true;
    case Field::ChatHistory:
      if (watcherWelcome) return false;
      out = OrderedJson::array();
      for (const ChatLine& l : m.chatHistory) out.push_back(ChatLineJson(l));
      return true;
  }
  return false;
}

// The fields that are numbers, true or false (the strokes', cursors' and
// statuses' only), written as the JSON library writes them; false for a
// field of any other kind, or one with nothing to say.
bool IsFlat(Field field) {
  switch (field) {
    case Field::Id: case Field::X: case Field::Y: case Field::Block: case Field::Status:
    case Field::Value: case Field::Columns: case Field::Rows:
      return true;
    default:
      return false;
  }
}

void AppendNumber(std::string& out, int64_t n) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

bool WriteFlatField(Field field, const Message& m, std::string& out) {
  switch (field) {
    case Field::Id: if (m.id < 0) return false; AppendNumber(out, m.id); return true;
    case Field::X: AppendNumber(out, m.x); return true;
    case Field::Y: AppendNumber(out, m.y); return true;
    case Field::Block:
      out += "{\"code\":";
      AppendNumber(out, m.block.code);
      out += ",\"fg\":";
      AppendNumber(out, m.block.fg);
      out += ",\"bg\":";
      AppendNumber(out, m.block.bg);
      out += '}';
      return true;
    case Field::Status: AppendNumber(out, static_cast<int>(m.status)); return true;
    case Field::Value: out += m.value ? "true" : "false"; return true;
    case Field::Columns: AppendNumber(out, m.columns); return true;
    case Field::Rows: AppendNumber(out, m.rows); return true;
    default: return false;
  }
}

// A message whose fields are all flat, written straight into its text: the
// strokes and cursors that go out at every key build no JSON value.
bool WriteFlatMessage(const MessageKind& kind, const Message& m, std::string& out) {
  if (kind.carries != Carries::Fields) return false;
  for (const FieldUse& use : kind.fields)
    if (!use.key.empty() && !IsFlat(use.field)) return false;
  out = "{\"type\":";
  AppendNumber(out, static_cast<int>(m.type));
  out += ",\"data\":{";
  bool first = true;
  for (const FieldUse& use : kind.fields) {
    if (use.key.empty()) continue;
    const size_t before = out.size();
    if (!first) out += ',';
    out += '"';
    out += use.key;
    out += "\":";
    if (WriteFlatField(use.field, m, out)) first = false;
    else out.resize(before);
  }
  out += "}}";
  return true;
}

// No message nests deeper than a handful of levels; JSON nested thousands deep
// would take the recursive parts of the JSON library past the stack.
constexpr int MaxNesting = 64;

bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MaxNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::string_view DecodeErrorText(DecodeError error) {
  switch (error) {
    case DecodeError::None: return "no error";
    case DecodeError::NotJson: return "not JSON";
    case DecodeError::NotAMessage: return "not a message";
    case DecodeError::UnknownType: return "unknown type";
    case DecodeError::MissingField: return "a field is missing or of the wrong kind";
    case DecodeError::OutOfRange: return "a number out of range";
    case DecodeError::BadCanvas: return "a bad canvas";
    case DecodeError::TooDeep: return "nested too deeply";
  }
  return "?";
}

std::string_view MessageTypeName(MessageType type) {
  return static_cast<size_t>(type) < Kinds.size() ? Kinds[static_cast<size_t>(type)].name : "?";
}

std::optional<Message> DecodeMessage(std::string_view frame, DecodeError* error) {
  Reader reader;
  auto fail = [&](DecodeError e) -> std::optional<Message> {
    if (error != nullptr) *error = e;
    return std::nullopt;
  };
  if (NestsTooDeep(frame)) return fail(DecodeError::TooDeep);
  Json j = Json::parse(frame, nullptr, false);
  if (j.is_discarded()) return fail(DecodeError::NotJson);
  if (!j.is_object()) return fail(DecodeError::NotAMessage);
  auto type = j.find("type");
  if (type == j.end()) return fail(DecodeError::NotAMessage);
  int64_t number;
  if (!type->is_number_integer()) return fail(DecodeError::NotAMessage);
  if (!ReadInteger(*type, 0, MessageTypeCount - 1, number)) return fail(DecodeError::UnknownType);
  // REFUSED and HIDE_CURSOR may come with no data at all.
  static const Json Empty = Json::object();
  auto data = j.find("data");
  const Json& d = data == j.end() || data->is_null() ? Empty : *data;
  if (!d.is_object()) return fail(DecodeError::NotAMessage);

  Message m;
  m.type = static_cast<MessageType>(number);
  const MessageKind& kind = KindOf(m.type, d.contains("doc"));
  if (kind.carries == Carries::Passed) {
    if (auto id = d.find("id"); id != d.end() && !reader.Int(*id, 0, std::numeric_limits<int>::max(), m.id))
      return fail(reader.error);
    m.passedData = d.dump(-1, ' ', false, Json::error_handler_t::replace);
    return m;
  }
  for (const FieldUse& use : kind.fields) {
    if (use.key.empty()) continue;
    auto it = d.find(use.key);
    if (it == d.end() || it->is_null()) {
      if (use.required) return fail(DecodeError::MissingField);
      continue;
    }
    if (!reader.ReadField(use.field, *it, m)) return fail(reader.error);
  }
  return m;
}

std::string EncodeMessage(const Message& m) {
  const MessageKind& kind = KindOf(m.type, m.doc.has_value());
  if (std::string flat; WriteFlatMessage(kind, m, flat)) return flat;
  OrderedJson data = OrderedJson::object();
  if (kind.carries == Carries::Passed) {
    if (!m.passedData.empty()) data = Kept(m.passedData);
    if (!data.is_object()) data = OrderedJson::object();
    if (m.id >= 0) data["id"] = m.id;
  } else {
    for (const FieldUse& use : kind.fields) {
      if (use.key.empty()) continue;
      OrderedJson value;
      if (WriteField(use.field, m, value)) data[std::string(use.key)] = std::move(value);
    }
  }
  OrderedJson out;
  out["type"] = static_cast<int>(m.type);
  out["data"] = std::move(data);
  return out.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

CompressedCanvas CompressCells(const std::vector<Block>& cells) {
  CompressedCanvas out;
  auto add = [](std::vector<Run>& runs, int value) {
    if (!runs.empty() && runs.back().first == value) ++runs.back().second;
    else runs.emplace_back(value, 0);
  };
  for (const Block& b : cells) {
    add(out.code, b.code);
    add(out.fg, b.fg);
    add(out.bg, b.bg);
  }
  return out;
}

std::optional<std::vector<Block>> ExpandCells(const CompressedCanvas& runs, size_t count) {
  std::vector<Block> cells(count);
  auto fill = [&](const std::vector<Run>& layer, int high, uint8_t Block::*member) {
    size_t at = 0;
    for (const Run& r : layer) {
      if (r.first < 0 || r.first > high || r.second < 0) return false;
      size_t n = static_cast<size_t>(r.second) + 1;
      if (n > count - at) return false;
      for (size_t i = 0; i < n; ++i) cells[at + i].*member = static_cast<uint8_t>(r.first);
      at += n;
    }
    return at == count;
  };
  if (!fill(runs.code, 255, &Block::code) || !fill(runs.fg, TextColorCount - 1, &Block::fg) ||
      !fill(runs.bg, TextColorCount - 1, &Block::bg))
    return std::nullopt;
  return cells;
}

}  // namespace tintbox::net
