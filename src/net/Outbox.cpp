// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/Outbox.h"

#include <libwebsockets.h>

namespace tintbox::net {

void Outbox::Push(std::string_view text) {
  std::string frame(LWS_PRE, '\0');
  frame += text;
  bytes += frame.size();
  frames.push_back(std::move(frame));
}

bool Outbox::WriteFirst(lws* wsi) {
  if (frames.empty()) return true;
  std::string& frame = frames.front();
  const size_t length = frame.size() - LWS_PRE;
  auto* start = reinterpret_cast<unsigned char*>(frame.data() + LWS_PRE);
  // The library keeps what the socket did not take and sends it before it
  // asks for more.
  int written = lws_write(wsi, start, length, LWS_WRITE_TEXT);
  bytes -= frame.size();
  frames.pop_front();
  if (frames.empty()) std::deque<std::string>().swap(frames);  // a burst's room goes back
  return written >= 0;
}

bool Inbox::Add(lws* wsi, const void* data, size_t size, size_t limit) {
  if (lws_is_first_fragment(wsi)) {
    text.clear();
    tooLarge = false;
  }
  if (!tooLarge) {
    if (text.size() + size + lws_remaining_packet_payload(wsi) > limit) {
      tooLarge = true;
      std::string().swap(text);
    } else {
      text.append(static_cast<const char*>(data), size);
    }
  }
  return lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0;
}

}  // namespace tintbox::net
