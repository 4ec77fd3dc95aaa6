// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a joint's message as its text: the fields of its type in the
// table's order, and the messages of numbers alone straight into text.
#include <charconv>
#include <string>

#include "console/Colors.h"
#include "net/MessageTable.h"
#include "net/Messages.h"

namespace tintbox::net {

namespace {

using namespace table;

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

}  // namespace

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

}  // namespace tintbox::net
