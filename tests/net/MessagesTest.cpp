// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/Messages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tintbox::net {
namespace {

using Json = nlohmann::json;

// Frames as the protocol's description has them, written out by hand; each
// decodes to the message given, and that message encodes to the same JSON.
struct FrameCase {
  const char* frame;
  Message message;
};

Message Make(MessageType type, auto&& fill) {
  Message m;
  m.type = type;
  fill(m);
  return m;
}

std::vector<FrameCase> FrameCases() {
  return {
      {R"({"type":0,"data":{"nick":"ansi","group":"blocktronics","pass":"secret"}})",
       Make(MessageType::Connected, [](Message& m) { m.nick = "ansi"; m.group = "blocktronics"; m.pass = "secret"; })},
      {R"({"type":0,"data":{"group":"","pass":""}})", Make(MessageType::Connected, [](Message&) {})},
      {R"({"type":1,"data":{}})", Make(MessageType::Refused, [](Message&) {})},
      {R"({"type":2,"data":{"id":4,"nick":"ro","group":"x","status":0}})",
       Make(MessageType::Join, [](Message& m) { m.id = 4; m.nick = "ro"; m.group = "x"; })},
      {R"({"type":3,"data":{"id":4}})", Make(MessageType::Leave, [](Message& m) { m.id = 4; })},
      {R"({"type":4,"data":{"id":1,"x":79,"y":0}})",
       Make(MessageType::Cursor, [](Message& m) { m.id = 1; m.x = 79; })},
      {R"({"type":5,"data":{"id":1,"x":3,"y":4}})",
       Make(MessageType::Selection, [](Message& m) { m.id = 1; m.x = 3; m.y = 4; })},
      {R"({"type":7,"data":{"id":1,"x":3,"y":4}})",
       Make(MessageType::Operation, [](Message& m) { m.id = 1; m.x = 3; m.y = 4; })},
      {R"({"type":8,"data":{"id":2}})", Make(MessageType::HideCursor, [](Message& m) { m.id = 2; })},
      // From a client, which may leave its id to the server.
      {R"({"type":4,"data":{"x":5,"y":6}})", Make(MessageType::Cursor, [](Message& m) { m.x = 5; m.y = 6; })},
      {R"({"type":9,"data":{"id":2,"x":10,"y":300,"block":{"code":219,"fg":14,"bg":1}}})",
       Make(MessageType::Draw, [](Message& m) { m.id = 2; m.x = 10; m.y = 300; m.block = {219, 14, 1}; })},
      {R"({"type":10,"data":{"id":2,"nick":"ro","group":"x","text":"hi all"}})",
       Make(MessageType::Chat, [](Message& m) { m.id = 2; m.nick = "ro"; m.group = "x"; m.text = "hi all"; })},
      {R"({"type":11,"data":{"id":2,"status":2}})",
       Make(MessageType::Status, [](Message& m) { m.id = 2; m.status = UserStatus::Away; })},
      {R"({"type":12,"data":{"id":2,"title":"T","author":"A","group":"G","comments":"one\ntwo"}})",
       Make(MessageType::Sauce, [](Message& m) {
         m.id = 2; m.title = "T"; m.author = "A"; m.group = "G"; m.comments = "one\ntwo";
       })},
      {R"({"type":13,"data":{"id":2,"value":true}})",
       Make(MessageType::IceColors, [](Message& m) { m.id = 2; m.value = true; })},
      {R"({"type":14,"data":{"id":2,"value":false}})", Make(MessageType::Use9pxFont, [](Message& m) { m.id = 2; })},
      {R"({"type":15,"data":{"id":2,"font_name":"IBM VGA50"}})",
       Make(MessageType::ChangeFont, [](Message& m) { m.id = 2; m.fontName = "IBM VGA50"; })},
      {R"({"type":16,"data":{"id":2,"columns":160,"rows":50}})",
       Make(MessageType::SetCanvasSize, [](Message& m) { m.id = 2; m.columns = 160; m.rows = 50; })},
      {R"({"type":18,"data":{"id":2}})", Make(MessageType::Rotate, [](Message& m) { m.id = 2; m.passedData = R"({"id":2})"; })},
  };
}

TEST(MessagesTest, HandWrittenFramesDecodeAndEncodeBack) {
  for (const FrameCase& c : FrameCases()) {
    SCOPED_TRACE(c.frame);
    DecodeError error = DecodeError::None;
    auto m = DecodeMessage(c.frame, &error);
    ASSERT_TRUE(m.has_value()) << DecodeErrorText(error);
    EXPECT_EQ(m->type, c.message.type);
    EXPECT_EQ(m->id, c.message.id);
    EXPECT_EQ(m->x, c.message.x);
    EXPECT_EQ(m->y, c.message.y);
    EXPECT_EQ(m->block, c.message.block);
    EXPECT_EQ(m->nick, c.message.nick);
    EXPECT_EQ(m->group, c.message.group);
    EXPECT_EQ(m->pass, c.message.pass);
    EXPECT_EQ(m->text, c.message.text);
    EXPECT_EQ(m->status, c.message.status);
    EXPECT_EQ(m->title, c.message.title);
    EXPECT_EQ(m->comments, c.message.comments);
    EXPECT_EQ(m->value, c.message.value);
    EXPECT_EQ(m->fontName, c.message.fontName);
    EXPECT_EQ(m->columns, c.message.columns);
    EXPECT_EQ(m->rows, c.message.rows);
    EXPECT_EQ(Json::parse(m->passedData.empty() ? "null" : m->passedData),
              Json::parse(c.message.passedData.empty() ? "null" : c.message.passedData));
    EXPECT_EQ(Json::parse(EncodeMessage(c.message)), Json::parse(c.frame));
    EXPECT_EQ(EncodeMessage(c.message), c.frame) << "not the frame's text, in the table's order";
  }
}

// The runs as the description states them: n equal values make [value, n - 1].
TEST(MessagesTest, CompressedRunsBothWays) {
  std::vector<Block> cells = {{65, 7, 0}, {65, 7, 0}, {66, 7, 1}, {66, 15, 1}, {66, 15, 1}, {32, 15, 1}};
  CompressedCanvas runs = CompressCells(cells);
  EXPECT_EQ(runs.code, (std::vector<net::Run>{{65, 1}, {66, 2}, {32, 0}}));
  EXPECT_EQ(runs.fg, (std::vector<net::Run>{{7, 2}, {15, 2}}));
  EXPECT_EQ(runs.bg, (std::vector<net::Run>{{0, 1}, {1, 3}}));
  EXPECT_EQ(ExpandCells(runs, cells.size()), cells);
  EXPECT_TRUE(CompressCells({}).code.empty());

  // Runs that cover too few or too many cells, or hold a colour past 15.
  const CompressedCanvas bad[] = {
      {{{65, 4}}, {{7, 5}}, {{0, 5}}},
      {{{65, 6}}, {{7, 5}}, {{0, 5}}},
      {{{65, 5}}, {{16, 5}}, {{0, 5}}},
      {{{65, -1}, {65, 6}}, {{7, 5}}, {{0, 5}}},
  };
  for (const CompressedCanvas& b : bad) EXPECT_FALSE(ExpandCells(b, 6).has_value());
}

constexpr const char* WelcomeFrame = R"({"type":0,"data":{"id":3,"doc":{
  "columns":4,"rows":2,"title":"Joint","author":"ro","group":"x","date":"20270101",
  "palette":[{"r":0,"g":0,"b":0}],"font_name":"IBM VGA","ice_colors":true,"use_9px_font":false,
  "comments":"c","compressed_data":{"code":[[65,3],[32,3]],"fg":[[7,6],[12,0]],"bg":[[0,7]]}},
  "users":[{"id":0,"nick":"ro","group":"x","status":1},{"id":1,"status":3}],
  "chat_history":[{"id":0,"nick":"ro","group":"x","text":"hello","time":1798761600000}],
  "status":0}})";

TEST(MessagesTest, WelcomeCarriesTheCanvasUsersAndChat) {
  auto m = DecodeMessage(WelcomeFrame);
  ASSERT_TRUE(m.has_value());
  ASSERT_TRUE(m->doc.has_value());
  const Canvas& doc = *m->doc;
  EXPECT_EQ(m->id, 3);
  EXPECT_EQ(doc.columns, 4);
  EXPECT_EQ(doc.rows, 2);
  EXPECT_EQ(doc.title, "Joint");
  EXPECT_TRUE(doc.iceColors);
  ASSERT_EQ(doc.cells.size(), 8u);
  EXPECT_EQ(doc.cells[3], (Block{65, 7, 0}));
  EXPECT_EQ(doc.cells[7], (Block{32, 12, 0}));
  ASSERT_EQ(m->users.size(), 2u);
  EXPECT_EQ(m->users[0].status, UserStatus::Idle);
  EXPECT_FALSE(m->users[1].nick.has_value());  // a watcher
  ASSERT_EQ(m->chatHistory.size(), 1u);
  EXPECT_EQ(m->chatHistory[0].text, "hello");

  // And back: the same JSON, the palette passed on as it came.
  EXPECT_EQ(Json::parse(EncodeMessage(*m)), Json::parse(WelcomeFrame));
}

TEST(MessagesTest, ACanvasWithoutAPaletteIsSentTheVgaOne) {
  Message m;
  m.type = MessageType::Connected;
  m.id = 0;
  m.doc = Canvas{};
  m.doc->cells.assign(80 * 25, Block{});
  Json j = Json::parse(EncodeMessage(m));
  ASSERT_EQ(j["data"]["doc"]["palette"].size(), 16u);
  EXPECT_EQ(j["data"]["doc"]["palette"][6], (Json{{"r", 42}, {"g", 21}, {"b", 0}}));  // brown
  EXPECT_EQ(j["data"]["doc"]["compressed_data"]["code"], Json::parse("[[32,1999]]"));
}

TEST(MessagesTest, BadFramesAreRefusedWithTheirReason) {
  const std::pair<const char*, DecodeError> cases[] = {
      {"", DecodeError::NotJson},
      {"{\"type\":9,", DecodeError::NotJson},
      {"[9,{}]", DecodeError::NotAMessage},
      {R"({"data":{}})", DecodeError::NotAMessage},
      {R"({"type":"9","data":{}})", DecodeError::NotAMessage},
      {R"({"type":9.5,"data":{}})", DecodeError::NotAMessage},
      {R"({"type":9,"data":[]})", DecodeError::NotAMessage},
      {R"({"type":22,"data":{}})", DecodeError::UnknownType},
      {R"({"type":-1,"data":{}})", DecodeError::UnknownType},
      {R"({"type":9,"data":{"x":1,"y":1}})", DecodeError::MissingField},
      {R"({"type":9,"data":{"x":1,"y":1,"block":{"code":65,"fg":7}}})", DecodeError::MissingField},
      {R"({"type":9,"data":{"x":"1","y":1,"block":{"code":65,"fg":7,"bg":0}}})", DecodeError::MissingField},
      {R"({"type":9,"data":{"x":-1,"y":1,"block":{"code":65,"fg":7,"bg":0}}})", DecodeError::OutOfRange},
      {R"({"type":9,"data":{"x":1,"y":99999999999,"block":{"code":65,"fg":7,"bg":0}}})", DecodeError::OutOfRange},
      {R"({"type":9,"data":{"x":1,"y":1,"block":{"code":256,"fg":7,"bg":0}}})", DecodeError::OutOfRange},
      {R"({"type":9,"data":{"x":1,"y":1,"block":{"code":65,"fg":16,"bg":0}}})", DecodeError::OutOfRange},
      {R"({"type":10,"data":{"id":1,"nick":"a"}})", DecodeError::MissingField},
      {R"({"type":11,"data":{"id":1,"status":4}})", DecodeError::OutOfRange},
      {R"({"type":13,"data":{"value":1}})", DecodeError::MissingField},
      {R"({"type":16,"data":{"columns":0,"rows":25}})", DecodeError::OutOfRange},
      {R"({"type":3,"data":{}})", DecodeError::MissingField},
      {R"({"type":0,"data":{"id":0,"doc":{"columns":2,"rows":1,"compressed_data":{"code":[[65,0]],"fg":[[7,1]],"bg":[[0,1]]}}}})",
       DecodeError::BadCanvas},
      {R"({"type":0,"data":{"id":0,"doc":{"columns":4000,"rows":10000,"compressed_data":{"code":[],"fg":[],"bg":[]}}}})",
       DecodeError::BadCanvas},
      {R"({"type":0,"data":{"id":0,"doc":{"columns":2,"rows":1,"compressed_data":{"code":[[65,99999999999]],"fg":[[7,1]],"bg":[[0,1]]}}}})",
       DecodeError::BadCanvas},
  };
  for (const auto& [frame, expected] : cases) {
    DecodeError error = DecodeError::None;
    EXPECT_FALSE(DecodeMessage(frame, &error).has_value()) << frame;
    EXPECT_EQ(error, expected) << frame << ": " << DecodeErrorText(error);
  }
}

TEST(MessagesTest, DeepNestingAndBadTextDoNotCrash) {
  std::string deep(100000, '[');
  DecodeError error = DecodeError::None;
  EXPECT_FALSE(DecodeMessage(deep, &error).has_value());
  EXPECT_EQ(error, DecodeError::TooDeep);
  std::string nested = R"({"type":17,"data":{"blocks":)" + std::string(50000, '[') + std::string(50000, ']') + "}}";
  EXPECT_FALSE(DecodeMessage(nested, &error).has_value());
  EXPECT_EQ(error, DecodeError::TooDeep);
  // Brackets inside strings are text, not nesting.
  std::string bracketsInText = R"({"type":10,"data":{"id":1,"nick":"a","group":"","text":")" + std::string(500, '[') + R"("}})";
  EXPECT_TRUE(DecodeMessage(bracketsInText).has_value());
  std::string shallow = R"({"type":17,"data":{"blocks":)" + std::string(20, '[') + std::string(20, ']') + "}}";
  EXPECT_TRUE(DecodeMessage(shallow).has_value());  // passed on as it came
  Message chat;
  chat.type = MessageType::Chat;
  chat.nick = "\xff\xfe";  // not UTF-8: replaced, not thrown
  chat.text = "x";
  EXPECT_TRUE(DecodeMessage(EncodeMessage(chat)).has_value());
}

}  // namespace
}  // namespace tintbox::net
