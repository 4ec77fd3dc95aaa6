// SPDX-License-Identifier: GPL-2.0-or-later
// Loaded into the real program by a test (LD_PRELOAD): once the file named by
// TINTBOX_FREE_SIGNAL_ARMED exists, the first free of a block whose size is
// within TINTBOX_FREE_SIGNAL_BYTES ("least-most") is followed by a SIGTERM
// in the very instant after it, before the code that freed the block goes on.
// A race that is otherwise rare (a signal while a page is half replaced)
// then happens every time.
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

extern "C" void __libc_free(void* block);

extern "C" void free(void* block) {
  static volatile sig_atomic_t fired = 0;
  size_t size = block != nullptr ? malloc_usable_size(block) : 0;
  __libc_free(block);
  if (fired || size == 0) return;
  const char* bytes = std::getenv("TINTBOX_FREE_SIGNAL_BYTES");
  const char* armed = std::getenv("TINTBOX_FREE_SIGNAL_ARMED");
  if (bytes == nullptr || armed == nullptr) return;
  char* rest = nullptr;
  size_t least = std::strtoul(bytes, &rest, 10);
  size_t most = rest != nullptr && *rest == '-' ? std::strtoul(rest + 1, nullptr, 10) : least;
  if (size < least || size > most || access(armed, F_OK) != 0) return;
  fired = 1;
  raise(SIGTERM);
}
