// Commands not built yet; each is removed from here when it is written.
#include "palette/Palette.h"

namespace tintbox {
void SetColorPair(uint8_t) {}
void SelectColorsDialog() {}
uint8_t FunctionKeyIndex(uint8_t) { return 1; }
void SelectCharSet(uint8_t) {}
void SelectCharSetDialog() {}
void BindPaletteKeys() {}
}  // namespace tintbox
