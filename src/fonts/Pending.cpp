// Commands not built yet; each is removed from here when it is written.
#include "fonts/Fonts.h"

namespace tintbox {
static uint8_t NoAdvance(char) { return 0; }
const BlockFont LittleFont{4, 3, {}, 77, 20, NoAdvance, {}};
const BlockFont ShadowFont{5, 9, {}, 71, 19, NoAdvance, {}};
const BlockFont MediumFont{4, 3, {}, 77, 20, NoAdvance, {}};
void BlockLetterLoop(const BlockFont&) {}
void BindFontKeys() {}
}  // namespace tintbox
