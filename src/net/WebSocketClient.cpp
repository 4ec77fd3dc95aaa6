// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/WebSocketClient.h"

#include <libwebsockets.h>

#include <algorithm>
#include <charconv>
#include <poll.h>

#include "net/Outbox.h"

namespace tintbox::net {

bool ParseJointAddress(std::string_view url, JointAddress& out, std::string& problem) {
  JointAddress a;
  if (url.starts_with("ws://")) {
    url.remove_prefix(5);
  } else if (url.starts_with("wss://")) {
    a.secure = true;
    a.port = 443;
    url.remove_prefix(6);
  } else {
    problem = "a joint's address starts with ws:// or wss://";
    return false;
  }
  size_t slash = url.find('/');
  std::string_view hostPort = url.substr(0, slash);
  if (slash != std::string_view::npos) a.path = std::string(url.substr(slash));
  if (!hostPort.empty() && hostPort[0] == '[') {  // [::1]:8000
    size_t close = hostPort.find(']');
    if (close == std::string_view::npos) {
      problem = "the address's host has no closing ]";
      return false;
    }
    a.host = std::string(hostPort.substr(1, close - 1));
    hostPort.remove_prefix(close + 1);
    if (!hostPort.empty() && hostPort[0] != ':') {
      problem = "the address's port follows the host and a colon";
      return false;
    }
  } else {
    size_t colon = hostPort.find(':');
    a.host = std::string(hostPort.substr(0, colon));
    hostPort = colon == std::string_view::npos ? std::string_view() : hostPort.substr(colon);
  }
  if (!hostPort.empty()) {
    std::string_view digits = hostPort.substr(1);
    int port = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) {
      problem = "the address's port is a number 1..65535";
      return false;
    }
    a.port = port;
  }
  if (a.host.empty()) {
    problem = "the address names no host";
    return false;
  }
  if (a.path.size() < 2) {
    problem = "the address names no joint: ws://HOST[:PORT]/PATH";
    return false;
  }
  out = a;
  return true;
}

struct WebSocketClient::State {
  lws_context* context = nullptr;
  lws* wsi = nullptr;
  Events events;
  FrameStream out{true};
  Inbox in;
  bool open = false;
  bool dropping = false;
  lws_protocols protocols[2] = {};
  JointAddress address;

  void Closed(std::string_view why) {
    const bool was = wsi != nullptr;
    wsi = nullptr;
    open = false;
    out = FrameStream{true};
    if (was && events.closed) events.closed(why);
  }
};

namespace {

int Callback(lws* wsi, enum lws_callback_reasons reason, void*, void* in, size_t len) {
  auto* s = static_cast<WebSocketClient::State*>(lws_context_user(lws_get_context(wsi)));
  if (s == nullptr) return 0;
  switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
      s->open = true;
      if (s->events.opened) s->events.opened();
      return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE:
      if (wsi != s->wsi) return 0;
      if (!s->in.Add(wsi, in, len, MaxClientFrameBytes)) return 0;
      if (!s->in.tooLarge && !lws_frame_is_binary(wsi) && s->events.received) {
        std::string text;
        text.swap(s->in.text);
        s->events.received(text);
      }
      return 0;
    case LWS_CALLBACK_CLIENT_WRITEABLE:
      if (wsi != s->wsi) return 0;
      if (s->dropping) return -1;
      // The frames waiting go out in one write; the rest when it can.
      if (!s->out.WriteSome(wsi)) return -1;
      if (!s->out.Empty()) lws_callback_on_writable(wsi);
      return 0;
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
      if (wsi == s->wsi) s->Closed(in != nullptr ? std::string_view(static_cast<const char*>(in), len) : "no connection");
      return 0;
    case LWS_CALLBACK_CLIENT_CLOSED:
      if (wsi == s->wsi) s->Closed("the connection closed");
      return 0;
    case LWS_CALLBACK_WSI_DESTROY:
      if (wsi == s->wsi) s->Closed("the connection ended");
      return 0;
    default:
      return 0;
  }
}

}  // namespace

WebSocketClient::WebSocketClient() : state_(std::make_unique<State>()) {}

WebSocketClient::~WebSocketClient() {
  state_->events = Events{};
  if (state_->context != nullptr) lws_context_destroy(state_->context);
}

bool WebSocketClient::Connect(const JointAddress& address, Events events, std::string& problem) {
  State& s = *state_;
  s.events = std::move(events);
  s.address = address;
  if (s.context == nullptr) {
    lws_set_log_level(0, nullptr);
    s.protocols[0] = {"joint", Callback, 0, 64 * 1024, 0, nullptr, 0};
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = s.protocols;
    info.user = &s;
    if (address.secure) info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    s.context = lws_create_context(&info);
    if (s.context == nullptr) {
      problem = "no connection can be made here";
      return false;
    }
  }
  lws_client_connect_info ci{};
  ci.context = s.context;
  ci.address = s.address.host.c_str();
  ci.port = s.address.port;
  ci.path = s.address.path.c_str();
  ci.host = s.address.host.c_str();
  ci.origin = s.address.host.c_str();
  ci.ssl_connection = s.address.secure ? LCCSCF_USE_SSL : 0;
  ci.protocol = nullptr;  // no subprotocol, as the joints' servers expect
  ci.local_protocol_name = s.protocols[0].name;
  s.in = Inbox{};
  s.open = false;
  s.dropping = false;
  ci.pwsi = &s.wsi;
  if (lws_client_connect_via_info(&ci) == nullptr && s.wsi == nullptr) {
    problem = "the connection could not be started";
    return false;
  }
  return true;
}

bool WebSocketClient::Open() const { return state_->open; }

void WebSocketClient::Send(std::string_view text) {
  if (!state_->open || state_->wsi == nullptr) return;
  state_->out.Push(text);
  lws_callback_on_writable(state_->wsi);
}

size_t WebSocketClient::Queued() const { return state_->out.Waiting(); }

void WebSocketClient::Drop() {
  if (state_->wsi == nullptr) return;
  state_->dropping = true;
  lws_callback_on_writable(state_->wsi);
  lws_service(state_->context, -1);
}

// The library here has no hooks for another program's poll: the socket is
// its connection's own, waited on for reading always and for writing while
// frames wait or the connection is being made.
std::vector<WebSocketClient::Descriptor> WebSocketClient::Descriptors() const {
  const State& s = *state_;
  if (s.wsi == nullptr) return {};
  const int fd = lws_get_socket_fd(s.wsi);
  if (fd < 0) return {};
  const bool writing = !s.open || !s.out.Empty() || lws_partial_buffered(s.wsi);
  return {{fd, static_cast<short>(POLLIN | (writing ? POLLOUT : 0))}};
}

int WebSocketClient::WaitMs() const {
  const State& s = *state_;
  if (s.wsi == nullptr) return -1;
  // Being made, the connection goes through steps the socket does not show.
  return s.open && lws_get_socket_fd(s.wsi) >= 0 ? 1000 : 20;
}

void WebSocketClient::Service() {
  if (state_->context == nullptr) return;
  // Each round of the library's service writes what the socket takes; a
  // few rounds see a burst of strokes out without waiting for the next.
  for (int round = 0; round < 4; ++round) {
    const size_t before = state_->out.Waiting();
    lws_service(state_->context, -1);
    if (state_->out.Empty() || state_->out.Waiting() == before) break;
  }
}

void WebSocketClient::Flush() {
  State& s = *state_;
  if (s.context == nullptr || s.wsi == nullptr || !s.open || s.out.Empty()) return;
  const int fd = lws_get_socket_fd(s.wsi);
  if (fd < 0) return Service();
  lws_pollfd writable{fd, POLLOUT, POLLOUT};
  lws_service_fd(s.context, &writable);
}

}  // namespace tintbox::net
