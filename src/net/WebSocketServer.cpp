// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/WebSocketServer.h"

#include <libwebsockets.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <unordered_map>

#include "net/Outbox.h"

namespace tintbox::net {

namespace {

struct Connection {
  lws* wsi = nullptr;
  FrameStream out;
  Inbox in;
  bool closing = false;
  int64_t wroteUs = 0;    // when frames last went out to it
  bool deferred = false;  // frames wait for the next flush
};

// Frames for a client that was written to less than this long ago wait
// until this long after, so that a busy joint sends a client many frames in
// one write instead of one write each (a quiet one sends each at once).
constexpr int64_t GatherUs = 8000;
// A busy server serves in turns at least this far apart, so that one wait
// gathers what many clients sent (a wait that found nothing for longer
// serves at once).
constexpr int64_t ServeTurnUs = 2000;

// A URL path decoded and in lower case, as joints are named.
std::string JointPath(std::string_view raw) {
  std::string path;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '?' || c == '#') break;
    if (c == '%' && i + 2 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
      c = static_cast<char>(std::stoi(std::string(raw.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    }
    path += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return path;
}

std::string UriOf(lws* wsi) {
  int length = lws_hdr_total_length(wsi, WSI_TOKEN_GET_URI);
  if (length <= 0 || length > 4096) return "/";
  std::string uri(static_cast<size_t>(length) + 1, '\0');
  lws_hdr_copy(wsi, uri.data(), length + 1, WSI_TOKEN_GET_URI);
  uri.resize(static_cast<size_t>(length));
  return uri;
}

}  // namespace

int64_t NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

struct WebSocketServer::State {
  lws_context* context = nullptr;
  lws_vhost* vhost = nullptr;
  WebSocketHandler* handler = nullptr;
  std::unordered_map<ConnectionId, Connection> connections;
  std::unordered_map<lws*, ConnectionId> ids;
  ConnectionId next = 1;
  lws_sorted_usec_list_t tick{};
  lws_sorted_usec_list_t flush{};
  bool flushScheduled = false;
  int64_t servedUs = 0;  // when the last turn began
  lws_protocols protocols[2] = {};

  Connection* Find(ConnectionId id) {
    auto it = connections.find(id);
    return it == connections.end() ? nullptr : &it->second;
  }
  ConnectionId IdOf(lws* wsi) {
    auto it = ids.find(wsi);
    return it == ids.end() ? 0 : it->second;
  }
};

namespace {

constexpr lws_usec_t TickUs = 100 * LWS_US_PER_MS;

void OnTick(lws_sorted_usec_list_t* sul) {
  auto* state = lws_container_of(sul, WebSocketServer::State, tick);
  lws_sul_schedule(state->context, 0, &state->tick, OnTick, TickUs);
  // Returning from the wait lets Serve tick the handler.
  lws_cancel_service(state->context);
}

// The frames that waited go out.
void OnFlush(lws_sorted_usec_list_t* sul) {
  auto* state = lws_container_of(sul, WebSocketServer::State, flush);
  state->flushScheduled = false;
  for (auto& [id, c] : state->connections)
    if (c.deferred) {
      c.deferred = false;
      lws_callback_on_writable(c.wsi);
    }
}

int Callback(lws* wsi, enum lws_callback_reasons reason, void*, void* in, size_t len) {
  auto* state = static_cast<WebSocketServer::State*>(lws_context_user(lws_get_context(wsi)));
  if (state == nullptr || state->handler == nullptr) return lws_callback_http_dummy(wsi, reason, nullptr, in, len);
  switch (reason) {
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
      return state->handler->ServesPath(JointPath(UriOf(wsi))) ? 0 : 1;
    case LWS_CALLBACK_ESTABLISHED: {
      const ConnectionId id = state->next++;
      state->connections[id].wsi = wsi;
      state->ids[wsi] = id;
      char peer[128] = "?";
      lws_get_peer_simple(wsi, peer, sizeof peer);
      state->handler->Opened(id, JointPath(UriOf(wsi)), peer);
      return 0;
    }
    case LWS_CALLBACK_RECEIVE: {
      const ConnectionId id = state->IdOf(wsi);
      Connection* c = state->Find(id);
      if (c == nullptr || c->closing) return 0;
      if (!c->in.Add(wsi, in, len, MaxFrameBytes)) return 0;
      if (c->in.tooLarge) {
        state->handler->Refused(id, "a frame over 1 MB");
      } else if (lws_frame_is_binary(wsi)) {
        state->handler->Refused(id, "a binary frame");
      } else {
        std::string text;
        text.swap(c->in.text);
        state->handler->Received(id, text);
      }
      return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE: {
      Connection* c = state->Find(state->IdOf(wsi));
      if (c == nullptr) return -1;
      if (!c->out.Empty()) {
        c->wroteUs = lws_now_usecs();
        if (!c->out.WriteSome(wsi)) return -1;
        if (!c->out.Empty() || c->closing) lws_callback_on_writable(wsi);
        return 0;
      }
      if (c->closing) {
        lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
        return -1;
      }
      return 0;
    }
    case LWS_CALLBACK_CLOSED: {
      const ConnectionId id = state->IdOf(wsi);
      state->ids.erase(wsi);
      if (state->connections.erase(id) > 0) state->handler->Closed(id);
      return 0;
    }
    case LWS_CALLBACK_HTTP:
      // Only WebSocket connections are served.
      lws_return_http_status(wsi, HTTP_STATUS_NOT_FOUND, nullptr);
      return -1;
    default:
      return lws_callback_http_dummy(wsi, reason, nullptr, in, len);
  }
}

}  // namespace

WebSocketServer::WebSocketServer() : state_(std::make_unique<State>()) {}

WebSocketServer::~WebSocketServer() {
  state_->handler = nullptr;  // the connections close with no one told: the program is ending
  if (state_->context != nullptr) {
    lws_sul_cancel(&state_->tick);
    lws_sul_cancel(&state_->flush);
    lws_context_destroy(state_->context);
  }
}

bool WebSocketServer::Start(int port, WebSocketHandler& handler, std::string& problem) {
  lws_set_log_level(0, nullptr);  // the program says what matters itself
  state_->handler = &handler;
  // No subprotocol is asked for by the clients: the first protocol takes them.
  state_->protocols[0] = {"joint", Callback, 0, MaxFrameBytes, 0, nullptr, 0};
  lws_context_creation_info info{};
  info.port = port;
  info.protocols = state_->protocols;
  info.user = state_.get();
  info.options = LWS_SERVER_OPTION_VALIDATE_UTF8;
  info.pt_serv_buf_size = 64 * 1024;
  state_->context = lws_create_context(&info);
  if (state_->context == nullptr) {
    problem = "port " + std::to_string(port) + " cannot be listened on (in use, or not allowed)";
    return false;
  }
  state_->vhost = lws_get_vhost_by_name(state_->context, "default");
  if (state_->vhost == nullptr || lws_get_vhost_listen_port(state_->vhost) <= 0) {
    problem = "port " + std::to_string(port) + " cannot be listened on (in use, or not allowed)";
    lws_context_destroy(state_->context);
    state_->context = nullptr;
    return false;
  }
  lws_sul_schedule(state_->context, 0, &state_->tick, OnTick, TickUs);
  return true;
}

int WebSocketServer::Port() const { return state_->vhost != nullptr ? lws_get_vhost_listen_port(state_->vhost) : 0; }

void WebSocketServer::Serve() {
  const int64_t since = lws_now_usecs() - state_->servedUs;
  if (since >= 0 && since < ServeTurnUs) usleep(static_cast<useconds_t>(ServeTurnUs - since));
  state_->servedUs = lws_now_usecs();
  lws_service(state_->context, 0);
  state_->handler->Tick(NowMs());
}

void WebSocketServer::Wake() { lws_cancel_service(state_->context); }

void WebSocketServer::Send(ConnectionId connection, std::string_view text) {
  Connection* c = state_->Find(connection);
  if (c == nullptr || c->closing) return;
  c->out.Push(text);
  if (c->deferred) return;
  const int64_t now = lws_now_usecs();
  if (now - c->wroteUs >= GatherUs) {
    lws_callback_on_writable(c->wsi);
    return;
  }
  c->deferred = true;
  if (!state_->flushScheduled) {
    state_->flushScheduled = true;
    lws_sul_schedule(state_->context, 0, &state_->flush, OnFlush, c->wroteUs + GatherUs - now);
  }
}

void WebSocketServer::Close(ConnectionId connection) {
  Connection* c = state_->Find(connection);
  if (c == nullptr) return;
  c->closing = true;
  lws_callback_on_writable(c->wsi);
}

void WebSocketServer::PauseReading(ConnectionId connection, bool paused) {
  Connection* c = state_->Find(connection);
  if (c != nullptr) lws_rx_flow_control(c->wsi, paused ? 0 : 1);
}

size_t WebSocketServer::QueuedBytes(ConnectionId connection) const {
  Connection* c = state_->Find(connection);
  return c == nullptr ? 0 : c->out.Waiting();
}

}  // namespace tintbox::net
