// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary frames through the joint's message decoder, as a server takes
// them from the network. A frame that decodes must encode to one that
// decodes again to the same type with the same fields, and a canvas in it
// must come back cell for cell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/Messages.h"

using namespace tintbox::net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view frame(reinterpret_cast<const char*>(data), size);
  auto first = DecodeMessage(frame);
  if (!first) return 0;
  auto second = DecodeMessage(EncodeMessage(*first));
  if (!second || second->type != first->type || second->id != first->id || second->x != first->x ||
      second->y != first->y || !(second->block == first->block) || second->nick != first->nick ||
      second->text != first->text || second->doc.has_value() != first->doc.has_value())
    std::abort();
  if (first->doc && second->doc->cells != first->doc->cells) std::abort();
  return 0;
}
