// Commands not built yet; each is removed from here when it is written.
#include "draw/Draw.h"

namespace tintbox {
void ToggleDrawMode() {}
void DrawLoop() {}
void PlaceLineChar(uint8_t) {}
void BindDrawKeys() {}
}  // namespace tintbox
