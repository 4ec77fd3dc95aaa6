// SPDX-License-Identifier: GPL-2.0-or-later
// The key decoder's throughput on a mixed stream of what terminals send:
// typing (ASCII and UTF-8), cursor and function keys in their CSI and SS3
// forms, kitty's and xterm's modified keys, and a bracketed paste of several
// lines, fed in reads of 4 KB as the terminal device reads them. Also counts
// the allocations once the decoder has warmed up: there must be none per key.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Figures.h"
#include "terminal/KeyDecoder.h"

namespace {
std::atomic<unsigned long> Allocations{0};
}

// Every allocation of the benchmark program is counted; the decoder's share
// is read around its steady-state runs.
void* operator new(size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace tintbox::bench {

namespace {

constexpr double ThroughputGoalMBs = 50;
constexpr size_t ReadSize = 4096;

double NowSeconds() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// About 1 MB in blocks of a few hundred bytes: each block a little of everything.
std::string MixedStream() {
  const std::string typing = "The quick brown fox jumps over the lazy dog. \xe2\x96\x88\xe2\x95\x90\xc3\xa9 0123456789";
  const std::string moves = "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOH\x1bOF\x1b[5~\x1b[6~\x1b[1;5D\x1b[1;5C\x1bOP\x1b[15;5~";
  const std::string kitty = "\x1b[97;5u\x1b[120;3u\x1b[57400u\x1b[57419u\x1b[27u\x1b[13;5u\x1b[27;3;45~\x1b[9;2u";
  std::string paste = "\x1b[200~";
  for (int line = 0; line < 4; ++line) paste += "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 pasted line of art\r\n";
  paste += "\x1b[201~";
  std::string block;
  for (int i = 0; i < 4; ++i) block += typing + moves;
  block += kitty + paste;
  std::string stream;
  while (stream.size() < (1u << 20)) stream += block;
  return stream;
}

// Feeds the whole stream in reads and takes every key; the number of keys.
size_t DecodeAll(KeyDecoder& decoder, const std::string& stream) {
  size_t keys = 0;
  for (size_t at = 0; at < stream.size(); at += ReadSize) {
    decoder.Feed(stream.data() + at, std::min(ReadSize, stream.size() - at));
    while (decoder.HasKey()) {
      decoder.PopKey();
      ++keys;
    }
  }
  return keys;
}

}  // namespace

void MeasureDecoderThroughput() {
  const std::string stream = MixedStream();
  const unsigned long atStart = Allocations.load();
  KeyDecoder decoder(std::vector<KeySequence>{}, true);
  const size_t keys = DecodeAll(decoder, stream);  // warm up: buffers reach their size
  const unsigned long warmUp = Allocations.load() - atStart;
  std::vector<double> rates;
  unsigned long allocations = 0;
  for (int run = 0; run < 9; ++run) {
    unsigned long before = Allocations.load();
    double start = NowSeconds();
    DecodeAll(decoder, stream);
    double seconds = NowSeconds() - start;
    allocations += Allocations.load() - before;
    rates.push_back(static_cast<double>(stream.size()) / seconds / 1e6);
  }
  std::sort(rates.begin(), rates.end());
  char text[160];
  std::snprintf(text, sizeof text, "%zu bytes, %zu keys per pass; 9 runs %.0f..%.0f MB/s", stream.size(), keys,
                rates.front(), rates.back());
  AddFigure(Figure{.section = "keys", .name = "key decoder, mixed stream", .value = rates[rates.size() / 2],
                   .unit = "MB/s", .goal = GoalKind::AtLeast, .low = ThroughputGoalMBs, .note = text});
  const double perThousandKeys = 1000.0 * static_cast<double>(allocations) / (9.0 * static_cast<double>(keys));
  AddFigure(Figure{.section = "keys", .name = "key decoder, allocations per 1,000 keys", .value = perThousandKeys,
                   .unit = "allocs", .goal = GoalKind::AtMost, .high = 0,
                   .note = "after the first pass, which made " + std::to_string(warmUp)});
}

const MeasureGroup RegisterDecoderThroughput(10, "keys", MeasureDecoderThroughput);

}  // namespace tintbox::bench
