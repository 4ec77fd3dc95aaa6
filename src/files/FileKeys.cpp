#include "editor/KeyTable.h"
#include "files/Files.h"

namespace tintbox {

void BindFileKeys() {
  BindExtendedKey(0x1F, [](uint8_t) { SaveScreenCommand(); });  // Alt-S
  BindExtendedKey(0x26, [](uint8_t) { LoadScreenCommand(); });  // Alt-L
  BindExtendedKey(0x2F, [](uint8_t) { ViewScreenCommand(); });  // Alt-V
  BindExtendedKey(0x18, [](uint8_t) { OpenScreenCommand(); });  // Alt-O
}

}  // namespace tintbox
