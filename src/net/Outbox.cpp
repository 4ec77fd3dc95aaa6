// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/Outbox.h"

#include <libwebsockets.h>

#include <algorithm>
#include <random>

namespace tintbox::net {

namespace {

// The most of a stream written at once: the library keeps what the socket
// did not take, and a bound keeps that copy small.
constexpr size_t StreamPieceBytes = 64 * 1024;

}  // namespace

size_t FrameStream::Start() const { return LWS_PRE + sent_; }

uint32_t FrameStream::NextMask() {
  if (maskState_ == 0) {
    std::random_device seed;
    maskState_ = (static_cast<uint64_t>(seed()) << 32 | seed()) | 1;
  }
  // xorshift64*
  maskState_ ^= maskState_ >> 12;
  maskState_ ^= maskState_ << 25;
  maskState_ ^= maskState_ >> 27;
  return static_cast<uint32_t>((maskState_ * 0x2545F4914F6CDD1DULL) >> 32);
}

void FrameStream::Push(std::string_view text) {
  if (bytes_.empty()) bytes_.assign(LWS_PRE, '\0');
  bytes_ += static_cast<char>(0x81);  // the whole of a text frame
  const uint64_t length = text.size();
  const char maskBit = masked_ ? static_cast<char>(0x80) : 0;
  if (length < 126) {
    bytes_ += static_cast<char>(maskBit | static_cast<char>(length));
  } else if (length <= 0xFFFF) {
    bytes_ += static_cast<char>(maskBit | 126);
    for (int shift = 8; shift >= 0; shift -= 8) bytes_ += static_cast<char>((length >> shift) & 0xFF);
  } else {
    bytes_ += static_cast<char>(maskBit | 127);
    for (int shift = 56; shift >= 0; shift -= 8) bytes_ += static_cast<char>((length >> shift) & 0xFF);
  }
  if (!masked_) {
    bytes_ += text;
    return;
  }
  const uint32_t mask = NextMask();
  const char key[4] = {static_cast<char>(mask >> 24), static_cast<char>(mask >> 16), static_cast<char>(mask >> 8),
                       static_cast<char>(mask)};
  bytes_.append(key, 4);
  const size_t at = bytes_.size();
  bytes_ += text;
  for (size_t i = 0; i < text.size(); ++i) bytes_[at + i] = static_cast<char>(bytes_[at + i] ^ key[i % 4]);
}

bool FrameStream::WriteSome(lws* wsi) {
  if (Empty()) return true;
  const size_t piece = std::min(Waiting(), StreamPieceBytes);
  // The frames are whole already: the library writes the bytes as they are.
  auto* start = reinterpret_cast<unsigned char*>(bytes_.data() + Start());
  const int written = lws_write(wsi, start, piece, LWS_WRITE_RAW);
  sent_ += piece;
  if (Empty()) {
    std::string().swap(bytes_);  // a burst's room goes back
    sent_ = 0;
  } else if (sent_ > StreamPieceBytes * 16 && sent_ > bytes_.size() / 2) {
    bytes_.erase(LWS_PRE, sent_);
    sent_ = 0;
  }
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
