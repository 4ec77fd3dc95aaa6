// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a joint's message from its text: the fields each type has, checked
// for kind and range, the canvas's runs expanded.
#include <limits>

#include "console/Colors.h"
#include "net/MessageTable.h"
#include "net/Messages.h"

namespace tintbox::net {

namespace {

using namespace table;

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

}  // namespace tintbox::net
